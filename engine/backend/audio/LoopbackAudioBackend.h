#pragma once

#include "engine/backend/audio/OpenALBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

// OpenAL-soft's loopback device (ALC_SOFT_loopback): the full mixer with no sound card, rendering
// stereo float samples only when asked. The audio system asks once a frame, for the real time
// the frame took, and the samples gather in a capture that tests take and inspect. Tests that
// want exact block sizes call Render directly instead.
class LoopbackAudioBackend : public OpenALBackend {
public:
    static constexpr int kDefaultFrequency = 22050;
    // The capture keeps at most this much; older samples are dropped first.
    static constexpr float kMaxCaptureSeconds = 60.0f;

    // Null, with `error` set, when the OpenAL library has no loopback device.
    static std::unique_ptr<LoopbackAudioBackend> Open(std::string& error, int frequency = kDefaultFrequency);

    std::string_view Name() const override { return "loopback"; }
    int frequency() const { return frequency_; }

    // Mixes `frames` frames now: interleaved left, right.
    std::vector<float> Render(size_t frames);
    void Advance(float unscaledSeconds) override;
    // What Advance rendered since the last call, interleaved left, right.
    std::vector<float> TakeCapture();

private:
    LoopbackAudioBackend(ALCdevice* device, ALCcontext* context, int frequency, void* render);

    int frequency_;
    void* render_;  // alcRenderSamplesSOFT
    double pendingFrames_ = 0.0;
    std::vector<float> capture_;
};

}  // namespace hb
