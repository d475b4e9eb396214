/*
 * Renders the OpenAL mix into memory instead of to a sound card. Open finds the extension's two
 * functions and makes the device and context; the base class then handles the voices as usual.
 * Advance turns elapsed time into whole frames, has Render mix them and appends them to the
 * capture, which TakeCapture empties. A direct call to Render moves the voices on too, but its
 * samples go only to the caller.
 */
#include "engine/backend/audio/LoopbackAudioBackend.h"

#include <AL/alext.h>

#include <cmath>

namespace hb {

namespace {
// Has to agree with ALC_STEREO_SOFT in Open, or Render would size its buffer wrongly.
constexpr size_t kChannels = 2;
}  // namespace

std::unique_ptr<LoopbackAudioBackend> LoopbackAudioBackend::Open(std::string& error, int frequency) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "the OpenAL library has no ALC_SOFT_loopback";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    void* render = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        error = "cannot open an OpenAL loopback device";
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    // Plain stereo panning, no head-related filtering, so that tests see simple levels.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = CreateContext(device, attributes, error);
    // CreateContext has already closed the device when it fails.
    if (!context) return nullptr;
    return std::unique_ptr<LoopbackAudioBackend>(new LoopbackAudioBackend(device, context, frequency, render));
}

LoopbackAudioBackend::LoopbackAudioBackend(ALCdevice* device, ALCcontext* context, int frequency, void* render)
    : OpenALBackend(device, context), frequency_(frequency), render_(render) {}

std::vector<float> LoopbackAudioBackend::Render(size_t frames) {
    std::vector<float> samples(frames * kChannels);
    if (frames == 0) return samples;
    Bind();
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(device(), samples.data(), static_cast<ALCsizei>(frames));
    return samples;
}

void LoopbackAudioBackend::Advance(float unscaledSeconds) {
    // The fraction of a frame left over carries into the next call, so rounding does not add up to
    // drift. At 22050 Hz, 0.25 s is 5512.5 frames: the first call renders 5512, the second 5513.
    pendingFrames_ += static_cast<double>(unscaledSeconds) * frequency_;
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    std::vector<float> block = Render(static_cast<size_t>(whole));
    capture_.insert(capture_.end(), block.begin(), block.end());
    // Counted in floats, not frames: 60 s at 22050 Hz gives 2646000. Half of that is an even
    // number, so the trimmed capture still starts with a left sample.
    size_t limit = static_cast<size_t>(kMaxCaptureSeconds * static_cast<float>(frequency_)) * kChannels;
    // Dropping half the limit at once keeps the cost of trimming small per frame.
    if (capture_.size() > limit) capture_.erase(capture_.begin(), capture_.begin() + static_cast<long>(limit / 2));
}

std::vector<float> LoopbackAudioBackend::TakeCapture() {
    std::vector<float> taken = std::move(capture_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    capture_.clear();
    return taken;
}

}  // namespace hb
