#include "app/HeadlessRunner.h"

#include "engine/core/RunSummary.h"
#include "engine/core/WorldHash.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace hb {

int HeadlessRunner::Run(const CommandLine& options) {
    Runtime::Options runtimeOptions;
    if (!options.assetsDir.empty()) runtimeOptions.assetsRoot = options.assetsDir;
    runtimeOptions.seed = options.seed;
    runtimeOptions.platform = options.platform;
    runtimeOptions.headless = true;
    if (!options.inputFile.empty()) {
        std::string error;
        runtimeOptions.inputScript = InputScript::Load(options.inputFile, error);
        if (!runtimeOptions.inputScript) {
            Log::Error(error);
            return 2;
        }
    }
    if (!options.dataDir.empty()) Files::SetPersistentDataPath(options.dataDir);

    Runtime runtime(std::move(runtimeOptions));
    std::string scene = options.scene;
    if (scene.empty()) {
        if (runtime.buildList().scenes().empty()) {
            Log::Error("The build list has no scenes to start in");
            return 1;
        }
        scene = runtime.buildList().scenes().front();
    }
    if (!runtime.LoadSceneNow(scene)) return 1;

    int frames = runtime.RunFor(options.seconds);

    nlohmann::json summary;
    summary["scene"] = runtime.scene().name();
    summary["frames"] = frames;
    summary["seconds"] = runtime.clock().unscaledTime;
    summary["gameTime"] = runtime.clock().time;
    summary["hash"] = WorldHash::Hex(WorldHash::Of(runtime.scene()));
    RunSummary::WriteSections(runtime.scene(), summary);
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace hb
