#pragma once

#include "app/CommandLine.h"
#include "engine/time/Runtime.h"

#include <optional>

namespace hb {

// What every run mode does the same way before its first frame.
class GameStart {
public:
    // The runtime's options from the command line, with the data folder set. Null, after an error
    // line naming the file and line, when the scripted input file does not read.
    static std::optional<Runtime::Options> RuntimeOptions(const CommandLine& options, bool headless);
    // Loads the level or the scene the command line names, or build index 0 (also when the level
    // cannot be played). False after an error line.
    static bool LoadFirstScene(Runtime& runtime, const CommandLine& options);
};

}  // namespace hb
