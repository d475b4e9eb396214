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
    // A scene name that is not in the build list is a bad argument, the same in every run mode:
    // exit code 2 after an error line that lists the scenes there are, before a window opens or
    // anything is loaded. 0 otherwise (scene files are checked when they load).
    static int CheckSceneName(const CommandLine& options);
    // Loads the level the command line names, else its scene (a build-list name or a scene file),
    // else build index 0. 0, or exit code 1 after an error line when it does not load (a level
    // the save does not have, or whose scene does not load, included).
    static int LoadFirstScene(Runtime& runtime, const CommandLine& options);

private:
    static bool IsSceneFile(const std::string& scene);
};

}  // namespace hb
