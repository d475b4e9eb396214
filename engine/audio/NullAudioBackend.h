#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>

namespace hb {

// Plays nothing, but keeps time like a device would: a voice plays for its clip's length of
// real time (forever when looping), so that isPlaying and time read as they would with sound.
class NullAudioBackend : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    bool IsPlaying(VoiceId voice) const override;
    float PlaybackSeconds(VoiceId voice) const override;
    void SetListenerGain(float) override {}
    void Advance(float unscaledSeconds) override;

private:
    struct Voice {
        float length = 0.0f;
        bool loop = false;
        float elapsed = 0.0f;
    };

    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace hb
