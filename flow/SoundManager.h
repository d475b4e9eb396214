#pragma once

#include "controller/ISoundManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneInstance.h"

#include <memory>

namespace hb {

class AudioMixer;
class AudioMixerSnapshot;
class AudioSource;
template <class T>
class TypeBuilder;

// The scene's shared sounds and its mixer: the alarm, alert, sight, take-down and pick-up
// sounds that other objects play through it, the two snapshots, and the volume parameters that
// the settings controls set (effects, music and voices).
class SoundManager : public Component, public ISoundManager {
    HB_TYPE(SoundManager, Component)

public:
    static void Describe(TypeBuilder<SoundManager>& type);

    // Found in the scene on first use and cached.
    static SoundManager* Instance() { return CachedInstance<SoundManager>::Get(); }

    std::shared_ptr<AudioMixer> mixer;
    std::shared_ptr<AudioMixerSnapshot> gameplaySnapShot;
    std::shared_ptr<AudioMixerSnapshot> menuPanelSnapshot;
    Ref<AudioSource> alaramSound;
    Ref<AudioSource> alertSound;
    Ref<AudioSource> sightSound;
    Ref<AudioSource> takeDownSound;
    Ref<AudioSource> pickSound;

    // From its start, cutting off what it was playing.
    void PlayeSound(AudioSource* audio);
    void SnapshotTransition(const AudioMixerSnapshot& snapShot, float transitionTime);
    void SnapshotTransition(const AudioMixerSnapshot& snapShot) { SnapshotTransition(snapShot, 0.5f); }
    // In the mixer parameter's own unit (decibels), passed through unchanged.
    void SetSFXVolume(float value);
    void SetMusicVolume(float value);
    // The guards' calls, on the "voicesVol" parameter, in decibels like the other two.
    void SetVoicesVolume(float value);

    void PlayPickSound() override { PlayeSound(pickSound.get()); }
    void PlayTakeDownSound() override { PlayeSound(takeDownSound.get()); }
    void PlaySightSound() override { PlayeSound(sightSound.get()); }

    // Puts the mixer at the volumes the player chose, if any.
    void Start() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
