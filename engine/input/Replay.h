#pragma once

#include "engine/input/InputScript.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hb {

// A recorded session (--record FILE in the window, --replay FILE headless): the input script's
// bigger sibling. The event lines are input-script lines (see InputScript.h) with each time the
// start of the frame the event belongs to; around them a header, one `frame` line a frame with
// its unscaled time step, and a closing line:
//
//   housebreak-replay 1            # the format, always the first line
//   version "0.2"                  # the game that recorded it
//   scene "TestRange"              # or: level 2 (a level of the save), or scene "path/to/file.json"
//   seed 7
//   frame 0.016666666666666666     # frame 1 lasts this many seconds of unscaled time
//   0 axis "Vertical" 1            # ...and its input changes
//   frame 0.017000000000000001
//   0.016666666666666666 press "Fire1"
//   end 2 0123456789abcdef         # frames played, and the world hash at the end
//
// Times are written with 17 significant digits, so that the replay's frame start times, summed
// from the same steps, are the very numbers written. Every frame line is followed by the events
// of that frame, all of them at the frame's start. The closing line is what the replay is
// compared with: the hash after the last frame must be the same, or the game changed since.
struct Replay {
    static constexpr int kFormat = 1;
    static constexpr const char* kMagic = "housebreak-replay";
    // A replay larger than this (256 MiB, hours of play) is refused before it is parsed: it is not
    // one this game wrote in any session a person would play.
    static constexpr size_t kMaxBytes = 256u * 1024u * 1024u;
    // Longest frame step a replay may hold: the game caps what it simulates anyway.
    static constexpr double kMaxStep = 10.0;
    // Shortest one: a step must be above 0, and two frames may fall on one tick of the clock.
    static constexpr double kMinStep = 1e-6;

    // The step a window frame plays and records for `seconds` of real time, so that a replay
    // holds only steps it can play back: a window that stalled longer plays kMaxStep.
    static double ClampedStep(double seconds);

    std::string version;
    std::string scene;  // a build-list name or a scene file; empty when `level` is set
    std::optional<int> level;
    uint64_t seed = 0;
    std::vector<double> steps;
    InputScript script;
    int endFrames = 0;
    std::string endHash;

    static std::optional<Replay> Load(const std::filesystem::path& file, std::string& error);
    // On failure `error` is one line, "<file>:<line>: <what is wrong>".
    static std::optional<Replay> Parse(const std::string& text, const std::string& fileName, std::string& error);

    // The text of a replay, closing line included.
    std::string Write() const;
};

}  // namespace hb
