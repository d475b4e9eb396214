/*
 * Runs the game for a fixed span of game time and prints a JSON summary of how it ended. It
 * returns 2 when the options cannot be used and 1 when the first scene does not load, in both
 * cases without a summary.
 */
#include "app/HeadlessRunner.h"

#include "app/GameStart.h"

#include "engine/core/RunSummary.h"
#include "engine/core/WorldHash.h"
#include "engine/time/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace hb {

int HeadlessRunner::Run(const CommandLine& options) {
    std::optional<Runtime::Options> runtimeOptions = GameStart::RuntimeOptions(options, true);
    if (!runtimeOptions) return 2;
    Runtime runtime(std::move(*runtimeOptions));
    if (!GameStart::LoadFirstScene(runtime, options)) return 1;

    int frames = runtime.RunFor(options.seconds);

    nlohmann::json summary;
    summary["scene"] = runtime.scene().name();
    summary["frames"] = frames;
    summary["seconds"] = runtime.clock().unscaledTime;
    summary["gameTime"] = runtime.clock().time;
    summary["hash"] = WorldHash::Hex(WorldHash::Of(runtime.scene()));
    // Sections are written into the same object, after the common keys above.
    RunSummary::WriteSections(runtime.scene(), summary);
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace hb
