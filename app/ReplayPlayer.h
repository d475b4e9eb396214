#pragma once

#include "app/CommandLine.h"

namespace hb {

// `housebreak --headless --replay FILE`: starts where the recording started, plays its frames
// with their steps and input, and prints the closing JSON line. Exit code 2, after one line
// naming the file and line, for a replay that does not read; 1, after one line saying so, when
// the world at the end is not the one recorded (the game changed since, or the file was edited).
class ReplayPlayer {
public:
    static int Run(const CommandLine& options);
};

}  // namespace hb
