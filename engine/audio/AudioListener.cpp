/*
 * Keeps a listener known to the audio system while it is enabled, and passes the global volume to
 * and from that system.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(AudioListener);

// Covers a listener destroyed without a call to OnDisable.
AudioListener::~AudioListener() {
    if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(*this);
}

float AudioListener::volume() {
    AudioSystem* system = AudioSystem::Find();
    // Without a system the default volume is reported.
    return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Get()) system->SetListenerVolume(volume);
}

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Get()) system->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find()) system->RemoveListener(*this);
}

}  // namespace hb
