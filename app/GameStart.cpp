#include "app/GameStart.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"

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
    if (!options.dataDir.empty()) Files::SetPersistentDataPath(options.dataDir);
    return runtimeOptions;
}

bool GameStart::LoadFirstScene(Runtime& runtime, const CommandLine& options) {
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
