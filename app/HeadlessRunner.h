#pragma once

#include "app/CommandLine.h"

namespace hb {

// Runs the game with no window, no sound device and scripted input, at exactly the target frame
// rate, printing the log and then one closing JSON line. Returns the process exit code.
class HeadlessRunner {
public:
    static int Run(const CommandLine& options);
};

}  // namespace hb
