/*
 * Turns argv into a CommandLine in two stages. First CLI11 parses, with options bound by reference
 * to the fields of one local object and subcommands raising a `requested` flag through callbacks.
 * Then plain tests refuse combinations that depend on an option being absent or on several at
 * once. Each refusal prints to the console, sets the exit code and returns no value, so a caller
 * must look at the result before using it.
 */
#include "app/CommandLine.h"

#include "app/ArgumentChecks.h"
#include "app/CheckCommand.h"
#include "app/MapCommand.h"
#include "app/WindowRunner.h"
#include "flow/SaveInfoCommand.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>

namespace hb {

namespace {
// `--scene` must already be registered on the app: get_option looks it up by name and throws when
// it is not there. CLI11 applies the exclusion whichever of the two is given first.
void AddLevelOption(CLI::App& app, CommandLine& options) {
    app.add_option("--level", options.level, "Start level N of the save (0 to 5) as the level selection would")
        ->check(CLI::NonNegativeNumber)
        ->excludes(app.get_option("--scene"));
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, int& exitCode) {
    CommandLine options;
    CLI::App app{"Housebreak: a third-person stealth game."};
    app.add_flag("--headless", options.headless, "Run without a window at exactly the target frame rate, then exit");
    app.add_option("--scene", options.scene, "Scene to start in: a build-list name or a scene file");
    AddLevelOption(app, options);
    // Zero is refused and 86400 is accepted, since the lower limit is exclusive and the upper one
    // inclusive.
    app.add_option("--seconds", options.seconds, "Seconds of game to run headless (default 10)")
        ->check(ArgumentChecks::Number(0.0, false, kMaxSeconds, "seconds"));
    // The `run T` lines decide how far a steered run plays, so a fixed length is excluded.
    app.add_flag("--steer", options.steer,
                 "Headless: read input-script lines and `run T` lines from standard input, printing the summary at each T")
        ->excludes("--seconds");
    app.add_option("--seed", options.seed, "Seed of the game's random source")->check(ArgumentChecks::Seed());
    app.add_option("--data-dir", options.dataDir, "Folder for the save file and settings")
        ->check(ArgumentChecks::NotEmpty("a folder"));
    app.add_option("--input", options.inputFile, "Scripted input file for headless runs")->check(CLI::ExistingFile);
    app.add_option("--record", options.recordFile, "Write a replay of the window session to this file")
        ->check(ArgumentChecks::WritableFile());
    // Each excluded name has to be registered above this option, or CLI11 throws while the options
    // are being set up. That includes `--level`, which AddLevelOption adds.
    app.add_option("--replay", options.replayFile, "Play a recorded replay headless (with --headless)")
        ->excludes("--record")
        ->excludes("--input")
        ->excludes("--scene")
        ->excludes("--level")
        ->excludes("--seed")
        ->excludes("--seconds");
    app.add_option("--assets", options.assetsDir, "Assets folder (default: the shipped one)")
        ->check(CLI::ExistingDirectory);
    // Holds the text until parsing is over. The transform rewrites it in lower case, so "Phone"
    // arrives as "phone" and the exact comparison after parsing is enough.
    std::string platform = "desktop";
    app.add_option("--platform", platform, "desktop or phone")->transform(ArgumentChecks::OneOf({"desktop", "phone"}));
    app.add_option("--trace-frames", options.traceFrames, "Log the order of the engine's moments in the first N frames")
        ->check(CLI::NonNegativeNumber);
    MapCommand::AddTo(app, options);
    CheckCommand::AddTo(app, options);
    CLI::App* saveInfo = app.add_subcommand(
        SaveInfoCommand::kName, "Print what a save file holds as JSON, or why it cannot be read");
    saveInfo->add_option("FILE", options.saveInfo.file, "The save file")->required();
    // Runs during parsing and only when the subcommand is given. Capturing by reference is fine
    // because parsing ends before `options` leaves scope.
    saveInfo->callback([&options] { options.saveInfo.requested = true; });
    WindowRunner::AddTo(app, options);
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise asking
        // for help would end with exit code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        exitCode = app.exit(help);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        // Called for the message it prints. CLI11's own code for the error is dropped in favour of
        // 2, which stands for any usage error here.
        app.exit(error);
        exitCode = 2;
        return std::nullopt;
    }
    options.platform = platform == "phone" ? Platform::Phone : Platform::Desktop;
    // A window session takes scripted input only when it is there to make a screenshot.
    if (!options.inputFile.empty() && !options.headless && options.window.screenshot.empty()) {
        std::cerr << "--input: scripted input needs --headless or --screenshot\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (!options.replayFile.empty() && !options.headless) {
        std::cerr << "--replay: a replay plays headless; add --headless\n";
        exitCode = 2;
        return std::nullopt;
    }
    // `--steer --headless --level 2` passes; adding `--replay` in place of the level does not, nor
    // does leaving out `--headless`.
    if (options.steer && (!options.headless || !options.replayFile.empty())) {
        std::cerr << "--steer: a steered run is a headless run of a scene or level\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (!options.recordFile.empty() && options.headless) {
        std::cerr << "--record: recording is for the window, not --headless\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (options.headless && !options.window.screenshot.empty()) {
        std::cerr << "--screenshot: needs the window, not --headless\n";
        exitCode = 2;
        return std::nullopt;
    }
    exitCode = 0;
    return options;
}

}  // namespace hb
