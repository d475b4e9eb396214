/*
 * Turns parsed command-line options into a runtime ready for its first frame. A run mode goes
 * through three steps in order: CheckSceneName turns down an unknown name before anything is
 * built, RuntimeOptions fills the settings the Runtime is constructed from, and LoadFirstScene
 * then loads into that Runtime. Failures come back as an exit code or an empty optional, so the
 * caller only has to pass them on.
 */
#include "app/GameStart.h"

#include "engine/files/Files.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Utf8.h"
#include "engine/time/BuildList.h"
#include "engine/log/Log.h"
#include "flow/LevelStart.h"

#include <fmt/format.h>

namespace hb {

std::optional<Runtime::Options> GameStart::RuntimeOptions(const CommandLine& options, bool headless) {
    Runtime::Options runtimeOptions;
    if (!options.assetsDir.empty()) runtimeOptions.assetsRoot = options.assetsDir;
    runtimeOptions.seed = options.seed;
    runtimeOptions.platform = options.platform;
    runtimeOptions.headless = headless;
    runtimeOptions.traceFrames = options.traceFrames;
    if (!options.inputFile.empty()) {
        std::string error;
        runtimeOptions.inputScript = InputScript::Load(options.inputFile, error);
        if (!runtimeOptions.inputScript) {
            Log::Error(error);
            return std::nullopt;
        }
    }
    // Reached only once a given input script has been read, so a failed start leaves the data path
    // as it was.
    if (!options.dataDir.empty()) Files::SetPersistentDataPath(options.dataDir);
    return runtimeOptions;
}

// A slash anywhere, or a .json ending after at least one character, makes it a file: "a.json" is
// one, ".json" alone is a name.
bool GameStart::IsSceneFile(const std::string& scene) {
    return scene.find('/') != std::string::npos ||
           (scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0);
}

int GameStart::CheckSceneName(const CommandLine& options) {
    if (options.scene.empty() || IsSceneFile(options.scene)) return 0;
    std::string error;
    std::optional<BuildList> list = BuildList::Load(
        options.assetsDir.empty() ? AssetDatabase::DefaultRoot() : std::filesystem::path(options.assetsDir), error);
    // A build list that does not read is reported when the game starts.
    if (!list || list->IndexOf(options.scene) >= 0) return 0;
    Log::Error("Scene \"{}\" is not in the build list; its scenes are {}", Utf8::Valid(options.scene),
               list->scenes().empty() ? std::string("none") : fmt::format("{}", fmt::join(list->scenes(), ", ")));
    return 2;
}

int GameStart::LoadFirstScene(Runtime& runtime, const CommandLine& options) {
    // Tests that a level was given, not its value, so level 0 counts; a level wins over a scene.
    if (options.level) {
        // A replay names its level in the file; the command line's own option otherwise.
        std::string who = options.replayFile.empty() ? std::string("--level") : options.replayFile;
        return LevelStart::Load(runtime, *options.level, who) ? 0 : 1;
    }
    std::string scene = options.scene;
    if (scene.empty()) {
        if (runtime.buildList().scenes().empty()) {
            Log::Error("The build list has no scenes to start in");
            return 1;
        }
        scene = runtime.buildList().scenes().front();
    }
    return runtime.LoadSceneNow(scene) ? 0 : 1;
}

}  // namespace hb
