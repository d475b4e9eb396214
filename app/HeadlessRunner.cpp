#include "app/HeadlessRunner.h"

#include "app/GameStart.h"
#include "app/ReplayPlayer.h"

#include "engine/core/RunSummary.h"
#include "engine/core/WorldHash.h"
#include "engine/data/Utf8.h"
#include "engine/time/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace hb {

int HeadlessRunner::Run(const CommandLine& options) {
    if (!options.replayFile.empty()) return ReplayPlayer::Run(options);
    if (int badScene = GameStart::CheckSceneName(options)) return badScene;
    std::optional<Runtime::Options> runtimeOptions = GameStart::RuntimeOptions(options, true);
    if (!runtimeOptions) return 2;
    std::string closingLine;
    {
        Runtime runtime(std::move(*runtimeOptions));
        if (int failed = GameStart::LoadFirstScene(runtime, options)) return failed;
        int frames = runtime.RunFor(options.seconds);
        closingLine = ClosingLine(runtime, frames);
    }
    PrintClosingLine(closingLine);
    return 0;
}

std::string HeadlessRunner::ClosingLine(Runtime& runtime, int frames) {
    nlohmann::json summary;
    summary["scene"] = Utf8::Valid(runtime.scene().name());
    summary["frames"] = frames;
    summary["seconds"] = runtime.clock().unscaledTime;
    summary["gameTime"] = runtime.clock().time;
    summary["hash"] = WorldHash::Hex(WorldHash::Of(runtime.scene()));
    RunSummary::WriteSections(runtime.scene(), summary);
    // Sections name things of the game's own data, which is UTF-8 already; replacing is the backstop
    // so that the closing line is written whatever a section holds.
    return summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void HeadlessRunner::PrintClosingLine(const std::string& closingLine) {
    std::printf("%s\n", closingLine.c_str());
    std::fflush(stdout);
}

}  // namespace hb
