/*
 * Connects a component's life cycle to voices of the AudioSystem. The source keeps only a voice
 * id, and the system keeps a plain pointer to the source while it plays, so both sides must be
 * cleared together.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace hb {

HB_REGISTER(AudioSource);

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("spatial", &AudioSource::spatial)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

// The system would otherwise keep a pointer to a destroyed source and use it in LateFrame. Find is
// used so that teardown does not create a system.
AudioSource::~AudioSource() {
    if (voice_)
        if (AudioSystem* system = AudioSystem::Find()) system->Stop(*this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Error("Can not play a disabled audio source (\"{}\")", gameObject().PathInScene());
        return;
    }
    if (!clip) return;
    // The system stops the old voice first and returns the new id, or 0 if none started.
    if (AudioSystem* system = AudioSystem::Get()) voice_ = system->Play(*this);
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (AudioSystem* system = AudioSystem::Find()) system->Stop(*this);
    // The system has already cleared the id through ReleaseVoice; this covers the case where no
    // system was found.
    voice_ = 0;
}

// Asks the back end because the id stays set after a sound ends, until the next LateFrame collects
// it.
bool AudioSource::isPlaying() const {
    AudioSystem* system = voice_ ? AudioSystem::Find() : nullptr;
    return system && system->backend().IsPlaying(voice_);
}

float AudioSource::time() const {
    AudioSystem* system = voice_ ? AudioSystem::Find() : nullptr;
    return system ? system->backend().PlaybackSeconds(voice_) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace hb

