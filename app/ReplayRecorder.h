#pragma once

#include "app/CommandLine.h"
#include "engine/backend/sdl/SdlInputBackend.h"
#include "engine/input/RecordingInputBackend.h"
#include "engine/input/Replay.h"

#include <memory>

namespace hb {

class Runtime;

// `housebreak --record FILE` in the window: every frame's unscaled time step and the input of
// the frame, written as a replay (engine/input/Replay.h) when the window closes.
class ReplayRecorder {
public:
    // The game's version as replays name it; a change that makes old replays play differently
    // is a reason to raise it.
    static constexpr const char* kGameVersion = "0.2";

    // The first scene is the command line's, else the build list's first, as the game starts.
    ReplayRecorder(const CommandLine& options, const Runtime& runtime);

    // The back end the game reads, wrapped so that what it answers is written down.
    std::unique_ptr<InputBackend> Wrap(std::unique_ptr<InputBackend> inner);
    // Before each frame, with the step the frame is given.
    void Step(double seconds) { replay_.steps.push_back(seconds); }
    // Window events that the interface gets as taps: a left click or a finger let go.
    void Observe(const SDL_Event& event, const SdlInputBackend::Screen& screen);
    // Writes the file with the world hash as it stands now. False after an error line.
    bool Finish(Runtime& runtime);

private:
    std::string file_;
    Replay replay_;
    RecordingInputBackend* recorder_ = nullptr;
};

}  // namespace hb
