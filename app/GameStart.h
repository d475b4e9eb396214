#pragma once

#include "app/CommandLine.h"
#include "engine/time/Runtime.h"

#include <optional>
#include <string>

namespace hb {

// What every run mode does the same way before its first frame.
class GameStart {
public:
    // The runtime's options from the command line, with the data folder set. Null, after an error
    // line naming the file and line, when the scripted input file does not read.
    static std::optional<Runtime::Options> RuntimeOptions(const CommandLine& options, bool headless);
    // Loads `scene` (a build-list name or a scene file), or build index 0 when it is empty.
    // Returns the exit code for a failure after an error line, or 0: a name that is not in the
    // build list is a bad argument (2), the same in every run mode; a scene that does not load is 1.
    static int LoadFirstScene(Runtime& runtime, const std::string& scene);

private:
    static bool IsSceneFile(const std::string& scene);
};

}  // namespace hb
