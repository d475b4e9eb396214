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
    // Runs the game for `options.seconds`, printing the summaries `--summary-every` asks for on
    // the way. Returns the frames run.
    static int RunPrintingSummaries(Runtime& runtime, const CommandLine& options);
    // Whether a closing line says that a save of the run was not written: the run then fails.
    static bool SavesFailed(const nlohmann::json& summary);
};

}  // namespace hb
