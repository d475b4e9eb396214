#pragma once

#include "engine/time/Application.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hb {

// What the command line asks for.
struct CommandLine {
    bool headless = false;
    std::string scene;  // build-list name or scene file; empty: build index 0
    std::optional<int> level;  // a level of the save, started as the level selection would
    double seconds = 10.0;
    // A headless run steered from standard input: input-script lines join the script as it
    // plays, and `run T` plays on to T seconds and prints the summary line there.
    bool steer = false;
    uint64_t seed = 0;
    std::string dataDir;
    std::string inputFile;
    std::string recordFile;  // the window writes a replay of the session here (ReplayRecorder)
    std::string replayFile;  // a headless run plays this replay (ReplayPlayer)
    std::string assetsDir;
    Platform platform = Platform::Desktop;
    int traceFrames = 0;  // frames whose order of engine moments is logged
    // `housebreak map`: draws `scene` from above into a PNG file (see MapCommand).
    struct MapRequest {
        bool requested = false;
        std::string output;
        std::string heat;  // the same picture with the guards' sight over their routes
        float pixelsPerMetre = 20.0f;
    } map;
    // `housebreak check [--scene NAME] [--skip CHECK]...` (see CheckCommand).
    struct CheckRequest {
        bool requested = false;
        std::string scene;
        std::vector<std::string> skip;
    } check;
    // `housebreak save-info FILE` (see SaveInfoCommand).
    struct SaveInfoRequest {
        bool requested = false;
        std::string file;
    } saveInfo;
    // The window (see WindowRunner): its size, and a screenshot to take and exit.
    struct WindowRequest {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string screenshot;
        double after = 1.0;
        bool developerOverlay = false;
    } window;

    // The longest run a command line may ask for: a day of game.
    static constexpr double kMaxSeconds = 86400.0;

    // Null after printing help (exit code 0) or a usage error (exit code 2) to the console.
    static std::optional<CommandLine> Parse(int argc, char** argv, int& exitCode);
};

}  // namespace hb
