#include "app/HeadlessRunner.h"

#include "app/GameStart.h"
#include "app/ReplayPlayer.h"

#include "engine/core/RunSummary.h"
#include "engine/core/WorldHash.h"
#include "engine/data/Utf8.h"
#include "engine/time/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>

namespace hb {

int HeadlessRunner::Run(const CommandLine& options) {
    if (!options.replayFile.empty()) return ReplayPlayer::Run(options);
    if (int badScene = GameStart::CheckSceneName(options)) return badScene;
    std::optional<Runtime::Options> runtimeOptions = GameStart::RuntimeOptions(options, true);
    if (!runtimeOptions) return 2;
    nlohmann::json closingLine;
    {
        Runtime runtime(std::move(*runtimeOptions));
        if (int failed = GameStart::LoadFirstScene(runtime, options)) return failed;
        int frames = RunPrintingSummaries(runtime, options);
        closingLine = ClosingLine(runtime, frames);
    }
    PrintClosingLine(closingLine);
    return SavesFailed(closingLine) ? 1 : 0;
}

int HeadlessRunner::RunPrintingSummaries(Runtime& runtime, const CommandLine& options) {
    int frames = 0;
    if (options.summaryEvery > 0.0) {
        // Each summary is taken where a run of exactly that many seconds would end, so it reads
        // the same as that run's closing line; summaries closer than a frame print once.
        for (int64_t n = 0;; ++n) {
            double at = options.summaryFrom + static_cast<double>(n) * options.summaryEvery;
            if (at >= options.seconds || runtime.quitRequested()) break;
            int ran = runtime.RunFor(at - runtime.clock().unscaledTime);
            frames += ran;
            if (ran > 0 || n == 0) PrintClosingLine(ClosingLine(runtime, frames));
        }
    }
    return frames + runtime.RunFor(options.seconds - runtime.clock().unscaledTime);
}

bool HeadlessRunner::SavesFailed(const nlohmann::json& summary) {
    return summary.contains("save") && !summary["save"].value("ok", true);
}

nlohmann::json HeadlessRunner::ClosingLine(Runtime& runtime, int frames) {
    nlohmann::json summary;
    summary["scene"] = Utf8::Valid(runtime.scene().name());
    summary["frames"] = frames;
    summary["seconds"] = runtime.clock().unscaledTime;
    summary["gameTime"] = runtime.clock().time;
    summary["hash"] = WorldHash::Hex(WorldHash::Of(runtime.scene()));
    RunSummary::WriteSections(runtime.scene(), summary);
    return summary;
}

void HeadlessRunner::PrintClosingLine(const nlohmann::json& closingLine) {
    // Sections name things of the game's own data, which is UTF-8 already; replacing is the backstop
    // so that the closing line is written whatever a section holds.
    std::printf("%s\n", closingLine.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    std::fflush(stdout);
}

}  // namespace hb
