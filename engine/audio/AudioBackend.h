#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace hb {

class AudioClip;

// How one playing voice sounds this frame. Positions are already in the listener's own axes
// (x right, y up, z forward, listener at the origin), so back ends never see the world's
// handedness.
struct VoiceSettings {
    float gain = 1.0f;  // source volume times its mixer group's gain
    bool loop = false;
    bool spatial = false;
    Vec3 position{0.0f};
    float minDistance = 1.0f;  // full volume up to here, then inverse-distance rolloff
    float maxDistance = 500.0f;  // no further attenuation beyond here
};

// Where the audio layer's voices end up: a sound device, a loopback device that renders on
// demand, or nothing at all. Voice ids are never 0; 0 means "no voice".
class AudioBackend {
public:
    using VoiceId = uint32_t;

    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Starts the clip from its beginning; 0 when the voice cannot be made (an error is logged).
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) = 0;
    virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip that the voice has reached.
    virtual float PlaybackSeconds(VoiceId voice) const = 0;
    virtual void SetListenerGain(float gain) = 0;
    // Holds every voice where it is while the game is behind, and lets them go on from there;
    // voices keep playing as far as the game is told. A back end that plays only as frames
    // advance it (no frames run behind) has nothing to hold.
    virtual void SetPaused(bool /*paused*/) {}
    // Called once a frame with the real time that passed: device back ends play on their own,
    // the others move their voices (and render) by that much.
    virtual void Advance(float /*unscaledSeconds*/) {}
};

}  // namespace hb
