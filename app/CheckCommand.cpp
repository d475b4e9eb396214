/*
 * Runs the content checks over one scene or the whole build list in a single Runtime and prints
 * each problem as a line, followed by a total. AddTo only declares the options; parsing fills in
 * the CommandLine that Run later reads. For each scene CheckScene gathers the errors logged during
 * loading, then adds what ContentCheck and SafeStartCheck return. A scene that fails to load
 * yields its logged errors alone.
 */
#include "app/CheckCommand.h"

#include "app/ContentCheck.h"
#include "app/GameStart.h"
#include "app/SafeStartCheck.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace hb {

namespace {

// The error lines of the log while a scene loads: the loader and the wiring check say there
// what is wrong, with the file and the place.
class ErrorLines : public LogSink {
public:
    // The line is copied, because a string_view does not own its text and the list is read after
    // the load has ended.
    void Write(LogLevel level, std::string_view line) override {
        if (level == LogLevel::Error) lines.emplace_back(line);
    }
    std::vector<std::string> lines;
};

// The checks of how a level plays that `--skip` can leave out, while the shipped levels are
// being rebuilt to pass them.
constexpr const char* kEnclosure = "enclosure";
constexpr const char* kSafeStart = "safe-start";

bool Skipped(const CommandLine& options, const char* check) {
    return std::find(options.check.skip.begin(), options.check.skip.end(), check) != options.check.skip.end();
}

std::vector<std::string> CheckScene(Runtime& runtime, const std::string& scene, const CommandLine& options) {
    ErrorLines errors;
    bool loaded = runtime.LoadSceneNow(scene);
    // Taken straight after the load, so errors logged by the checks further down do not join the
    // list.
    std::vector<std::string> problems = std::move(errors.lines);
    if (!loaded) return problems;
    // A slash or a .json ending marks a file, as in "levels/a.json"; any other name is looked up
    // in the build list. ContentCheck puts the result in front of each problem.
    bool isFile = scene.find('/') != std::string::npos || scene.ends_with(".json");
    std::string file = isFile ? scene : runtime.buildList().FileOf(scene).string();
    for (std::string& problem : ContentCheck(runtime, file, !Skipped(options, kEnclosure)).Run())
        problems.push_back(std::move(problem));
    if (!Skipped(options, kSafeStart))
        for (std::string& problem : SafeStartCheck::RunOnLevels(runtime, scene, file)) problems.push_back(std::move(problem));
    return problems;
}

}  // namespace

void CheckCommand::AddTo(CLI::App& app, CommandLine& options) {
    CLI::App* check = app.add_subcommand(kName, "Load every scene of the build list and report broken content");
    check->add_option("--scene", options.check.scene, "Check only this scene: a build-list name or a scene file");
    check->add_option("--skip", options.check.skip, "Leave out a check of how levels play: enclosure, safe-start")
        ->check(CLI::IsMember({kEnclosure, kSafeStart}));
    check->callback([&options] { options.check.requested = true; });
}

int CheckCommand::Run(const CommandLine& options) {
    // The options are const, so a copy carries the subcommand's own --scene into the start-up
    // helpers. Empty means the whole build list.
    CommandLine start = options;
    start.scene = options.check.scene;
    if (int badScene = GameStart::CheckSceneName(start)) return badScene;
    std::optional<Runtime::Options> runtimeOptions = GameStart::RuntimeOptions(start, true);
    if (!runtimeOptions) return 2;
    // Switched off only after the early returns, so each path that turns the console log off also
    // turns it back on below.
    Log::SetConsoleEnabled(false);
    Runtime runtime(std::move(*runtimeOptions));
    std::vector<std::string> scenes;
    if (!start.scene.empty()) scenes.push_back(start.scene);
    else scenes = runtime.buildList().scenes();
    size_t total = 0;
    for (const std::string& scene : scenes) {
        std::vector<std::string> problems = CheckScene(runtime, scene, options);
        for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
        total += problems.size();
    }
    Log::SetConsoleEnabled(true);
    // Three problems in two scenes print "Checked 2 scenes: 3 problems" and give exit code 1.
    std::printf("%s\n", fmt::format("Checked {} scenes: {}", scenes.size(),
                                    total == 0 ? std::string("no problems") : fmt::format("{} problems", total))
                            .c_str());
    std::fflush(stdout);
    return total == 0 ? 0 : 1;
}

}  // namespace hb
