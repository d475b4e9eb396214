/*
 * Replays a recorded run without a window and turns the result into an exit code. Run loads the
 * replay, lays its start over the command line, hands its input script to the runtime and feeds in
 * the recorded steps one by one. The frame count and world hash reached then decide the verdict.
 */
#include "app/ReplayPlayer.h"

#include "app/GameStart.h"
#include "app/HeadlessRunner.h"
#include "engine/core/WorldHash.h"
#include "engine/input/Replay.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

namespace hb {

namespace {
CommandLine StartOf(const CommandLine& options, const Replay& replay) {
    CommandLine start = options;
    start.scene = replay.scene;
    start.level = replay.level;
    start.seed = replay.seed;
    // The input comes from the replay's own script, so an input file from the command line must
    // not compete with it.
    start.inputFile.clear();
    return start;
}
}  // namespace

int ReplayPlayer::Run(const CommandLine& options) {
    std::string error;
    std::optional<Replay> replay = Replay::Load(options.replayFile, error);
    if (!replay) {
        Log::Error(error);
        return 2;
    }
    CommandLine start = StartOf(options, *replay);
    if (int badScene = GameStart::CheckSceneName(start)) return badScene;
    std::optional<Runtime::Options> runtimeOptions = GameStart::RuntimeOptions(start, true);
    if (!runtimeOptions) return 2;
    runtimeOptions->inputScript = replay->script;
    nlohmann::json closingLine;
    bool same = false;
    {
        // The braces end the runtime's life before the closing line is printed, so nothing its
        // teardown logs can follow that line.
        Runtime runtime(std::move(*runtimeOptions));
        if (int failed = GameStart::LoadFirstScene(runtime, start)) return failed;
        int frames = 0;
        for (double step : replay->steps) {
            if (runtime.quitRequested()) break;
            runtime.Frame(step);
            ++frames;
        }
        // The verdict comes before the closing line, so that the closing line stays the last one.
        std::string hash = WorldHash::Hex(WorldHash::Of(runtime.scene()));
        // Both must match: a game that quits after 400 of 600 recorded frames fails on the count
        // alone.
        same = frames == replay->endFrames && hash == replay->endHash;
        if (!same)
            Log::Error("{}: the replay no longer plays as recorded by version {}: after {} of {} frames the world hash "
                       "is {}, the recording ended at {}",
                       options.replayFile, replay->version, frames, replay->endFrames, hash, replay->endHash);
        closingLine = HeadlessRunner::ClosingLine(runtime, frames);
    }
    HeadlessRunner::PrintClosingLine(closingLine);
    return same && !HeadlessRunner::SavesFailed(closingLine) ? 0 : 1;
}

}  // namespace hb
