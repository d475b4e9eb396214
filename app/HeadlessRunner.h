#pragma once

#include "app/CommandLine.h"

#include <nlohmann/json.hpp>

#include <string>

namespace hb {

class Runtime;

// Runs the game with no window, no sound device and scripted input, at exactly the target frame
// rate, printing the log and then one closing JSON line. Returns the process exit code.
class HeadlessRunner {
public:
    static int Run(const CommandLine& options);
    // The closing JSON line of a run of `frames` frames.
    static nlohmann::json ClosingLine(Runtime& runtime, int frames);
    // Prints it. The runtime is gone by then: objects that say something as their scene goes
    // (a menu asking for its banner) say it before the closing line, which stays the last one.
    static void PrintClosingLine(const nlohmann::json& closingLine);
    // Plays on as standard input says (--steer) until it ends, adding the frames run to
    // `frames`. Returns 0, or 2 after a line it cannot take.
    static int Steer(Runtime& runtime, int& frames);
    // Whether a closing line says that a save of the run was not written: the run then fails.
    static bool SavesFailed(const nlohmann::json& summary);
};

}  // namespace hb
