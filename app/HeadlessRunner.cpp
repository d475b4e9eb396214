/*
 * Plays the game without a window and reports the result as JSON on standard output. Run either
 * hands over to ReplayPlayer or builds a Runtime, loads the first scene, and advances it for a
 * fixed time or lets Steer advance it from standard input. ClosingLine has to read the Runtime
 * while it lives, and Run prints the result after the block has destroyed it. Run's own exit codes
 * are 2 for arguments or input it cannot use and 1 for a failed load or save.
 */
#include "app/HeadlessRunner.h"

#include "app/GameStart.h"
#include "app/ReplayPlayer.h"

#include "engine/core/RunSummary.h"
#include "engine/core/WorldHash.h"
#include "engine/data/NumberText.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/log/Log.h"
#include "engine/data/Utf8.h"
#include "engine/time/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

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
        int frames = 0;
        if (!options.steer) {
            frames = runtime.RunFor(options.seconds);
        } else if (int failed = Steer(runtime, frames)) {
            // No closing line follows here; those Steer printed after its earlier runs stand.
            return failed;
        }
        closingLine = ClosingLine(runtime, frames);
    }
    PrintClosingLine(closingLine);
    return SavesFailed(closingLine) ? 1 : 0;
}

int HeadlessRunner::Steer(Runtime& runtime, int& frames) {
    ScriptedInputBackend* script = runtime.GetSystem<InputSystem>().Scripted();
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        std::string where = fmt::format("standard input line {}", number);
        if (line.rfind("run ", 0) == 0) {
            double until = 0.0;
            // A negated range test, so that NaN, which fails both comparisons, is turned down too.
            if (!ParseNumber(std::string_view(line).substr(4), until) || !(until >= 0.0 && until <= CommandLine::kMaxSeconds)) {
                Log::Error("{}: expected \"run SECONDS\" from 0 to {}, got \"{}\"", where, CommandLine::kMaxSeconds,
                           Log::Printable(line));
                return 2;
            }
            // The number is a point on the unscaled clock, not a length: at 3 s, "run 5" plays 2 s
            // more.
            frames += runtime.RunFor(until - runtime.clock().unscaledTime);
            PrintClosingLine(ClosingLine(runtime, frames));
            continue;
        }
        std::string error;
        // A line that is not a run command is input script text, appended to the script being
        // played.
        std::optional<InputScript> more = InputScript::Parse(line, where, error);
        if (!more || !script || !script->Append(more->events, error)) {
            Log::Error("{}", !more ? error : fmt::format("{}: {}", where, script ? error : "no scripted input"));
            return 2;
        }
    }
    return 0;
}

// A missing "save" section, or one without "ok", counts as no failure. contains() has to come
// first, as [] on a const json needs the key to exist.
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
    // Through a pipe the line could otherwise sit in the buffer while the program steering the run
    // waits for it.
    std::fflush(stdout);
}

}  // namespace hb
