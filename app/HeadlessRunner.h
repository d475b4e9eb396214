#pragma once

#include "app/CommandLine.h"

#include <string>

namespace hb {

class Runtime;

// Runs the game with no window, no sound device and scripted input, at exactly the target frame
// rate, printing the log and then one closing JSON line. Returns the process exit code.
class HeadlessRunner {
public:
    static int Run(const CommandLine& options);
    // Prints the closing JSON line of a run of `frames` frames; returns the world hash in it.
    static std::string PrintClosingLine(Runtime& runtime, int frames);
};

}  // namespace hb
