#include "app/GameStart.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "flow/LevelStart.h"

namespace hb {

std::optional<Runtime::Options> GameStart::RuntimeOptions(const CommandLine& options, bool headless) {
    Runtime::Options runtimeOptions;
    if (!options.assetsDir.empty()) runtimeOptions.assetsRoot = options.assetsDir;
    runtimeOptions.seed = options.seed;
    runtimeOptions.platform = options.platform;
    runtimeOptions.headless = headless;
    if (!options.inputFile.empty()) {
        std::string error;
        runtimeOptions.inputScript = InputScript::Load(options.inputFile, error);
        if (!runtimeOptions.inputScript) {
            Log::Error(error);
            return std::nullopt;
        }
    }
    if (!options.dataDir.empty()) Files::SetPersistentDataPath(options.dataDir);
    return runtimeOptions;
}

bool GameStart::LoadFirstScene(Runtime& runtime, const CommandLine& options) {
    if (options.level) {
        if (LevelStart::Load(runtime, *options.level)) return true;
        Log::Error("--level {}: the game starts at its first scene instead", *options.level);
    }
    std::string scene = options.scene;
    if (scene.empty()) {
        if (runtime.buildList().scenes().empty()) {
            Log::Error("The build list has no scenes to start in");
            return false;
        }
        scene = runtime.buildList().scenes().front();
    }
    return runtime.LoadSceneNow(scene);
}

}  // namespace hb
