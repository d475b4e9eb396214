/*
 * Gathers a replay while the game runs and writes it at the end. The constructor notes where the
 * game starts, Wrap puts a recording layer around the input back end, and steps and taps arrive
 * frame by frame. Finish adds the script, frame count and world hash.
 */
#include "app/ReplayRecorder.h"

#include "engine/core/WorldHash.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

namespace hb {

ReplayRecorder::ReplayRecorder(const CommandLine& options, const Runtime& runtime) : file_(options.recordFile) {
    replay_.version = kGameVersion;
    replay_.seed = options.seed;
    replay_.level = options.level;
    if (!options.level) replay_.scene = options.scene;
    if (!options.level && options.scene.empty() && !runtime.buildList().scenes().empty())
        replay_.scene = runtime.buildList().scenes().front();
}

std::unique_ptr<InputBackend> ReplayRecorder::Wrap(std::unique_ptr<InputBackend> inner) {
    auto recording = std::make_unique<RecordingInputBackend>(std::move(inner));
    // Not owned: the caller holds the returned back end, which must still be alive when Observe
    // and Finish use this pointer.
    recorder_ = recording.get();
    return recording;
}

void ReplayRecorder::Observe(const SDL_Event& event, const SdlInputBackend::Screen& screen) {
    if (!recorder_ || screen.pointerLocked) return;
    auto height = static_cast<float>(screen.height);
    // SDL counts y from the top and taps from the bottom: y 100 at scale 2 in a 1440 pixel high
    // screen becomes 1240. Mouse events that SDL makes from touches are left out, since the finger
    // event below already adds that tap.
    if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
        recorder_->AddTap(static_cast<float>(event.button.x) * screen.pixelScale,
                          height - static_cast<float>(event.button.y) * screen.pixelScale);
    if (event.type == SDL_FINGERUP)
        recorder_->AddTap(event.tfinger.x * static_cast<float>(screen.width), height - event.tfinger.y * height);
}

bool ReplayRecorder::Finish(Runtime& runtime) {
    if (recorder_) replay_.script = recorder_->recorded();
    replay_.endFrames = static_cast<int>(replay_.steps.size());
    replay_.endHash = WorldHash::Hex(WorldHash::Of(runtime.scene()));
    if (!Files::WriteAtomic(file_, replay_.Write())) {
        Log::Error("{}: the replay cannot be written", file_);
        return false;
    }
    Log::Info("Recorded {} frames into {}", replay_.endFrames, file_);
    return true;
}

}  // namespace hb
