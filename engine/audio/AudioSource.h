#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

#include <memory>

namespace hb {

template <class T>
class TypeBuilder;

// Plays a clip from its object. Rules, as in the common engines:
// - Play starts the clip from its beginning, cutting off what the source was playing; Stop
//   ends it. Play on a disabled source, or one whose object is inactive, logs an error and
//   does nothing; Play with no clip does nothing.
// - A playing source keeps sounding through time scale changes (sound runs in real time).
// - Disabling the source or deactivating its object stops it; playOnAwake plays it each time
//   it becomes enabled.
// - volume is clamped to 0..1; the output group and the listener volume scale it further.
//   Changes to volume, loop and position are heard from the end of the frame, after the late updates.
// - A spatial source sounds from its object's position: full volume up to minDistance, then
//   falling off as minDistance / distance, no further beyond maxDistance; panned by where it
//   stands relative to the listener. Stereo clips are never placed in space.
class AudioSource : public Component {
    HB_TYPE(AudioSource, Component)

public:
    static void Describe(TypeBuilder<AudioSource>& type);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // none: straight to the listener
    bool playOnAwake = false;
    bool loop = false;
    float volume = 1.0f;
    bool spatial = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip of the sound that is playing; 0 when stopped.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    // The voice the audio system gave the sound that is playing (0: none). For the audio system.
    AudioBackend::VoiceId voice() const { return voice_; }
    void ReleaseVoice() { voice_ = 0; }

private:
    AudioBackend::VoiceId voice_ = 0;
};

}  // namespace hb
