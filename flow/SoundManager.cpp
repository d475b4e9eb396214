/*
 * Plays scene sounds, blends the mixer to snapshots and sets the volumes of its three groups.
 * Start brings the player's saved volumes from DataHandler into the mixer; later changes come
 * through the volume operations, which pass the value on but do not store it. Storing is the work
 * of the matching operations in Settings, so a slider needs both to be heard now and kept for the
 * next run.
 */
#include "flow/SoundManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/WiringCheck.h"
#include "flow/DataHandler.h"

namespace hb {

HB_REGISTER(SoundManager);

void SoundManager::Describe(TypeBuilder<SoundManager>& type) {
    type.Field("mixer", &SoundManager::mixer)
        .Field("gameplaySnapShot", &SoundManager::gameplaySnapShot)
        .Field("menuPanelSnapshot", &SoundManager::menuPanelSnapshot)
        .Field("alaramSound", &SoundManager::alaramSound)
        .Field("alertSound", &SoundManager::alertSound)
        .Field("sightSound", &SoundManager::sightSound)
        .Field("takeDownSound", &SoundManager::takeDownSound)
        .Field("pickSound", &SoundManager::pickSound)
        .Operation("SetSFXVolume", &SoundManager::SetSFXVolume)
        .Operation("SetMusicVolume", &SoundManager::SetMusicVolume)
        .Operation("SetVoicesVolume", &SoundManager::SetVoicesVolume);
}

// A null source is reported and skipped, so callers may pass a reference that the scene left
// empty.
void SoundManager::PlayeSound(AudioSource* audio) {
    if (!audio) {
        Log::Error("SoundManager: asked to play a sound that the scene does not hold");
        return;
    }
    audio->Play();
}

void SoundManager::SnapshotTransition(const AudioMixerSnapshot& snapShot, float transitionTime) {
    snapShot.TransitionTo(transitionTime);
}

// The name must match a parameter of the mixer exactly, as in the two operations below. Without a
// mixer the call does nothing; Validate reports that case.
void SoundManager::SetSFXVolume(float value) {
    if (mixer) mixer->SetFloat("sfxVol", value);
}

void SoundManager::SetMusicVolume(float value) {
    if (mixer) mixer->SetFloat("musicVol", value);
}

void SoundManager::SetVoicesVolume(float value) {
    if (mixer) mixer->SetFloat("voicesVol", value);
}

void SoundManager::Start() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    // Tests whether a choice exists, not its value: a saved 0 is still applied, while an unset
    // volume leaves the mixer at its own level.
    if (handler->settings.effectsVolume) SetSFXVolume(*handler->settings.effectsVolume);
    if (handler->settings.musicVolume) SetMusicVolume(*handler->settings.musicVolume);
    if (handler->settings.voicesVolume) SetVoicesVolume(*handler->settings.voicesVolume);
}

// menuPanelSnapshot and alertSound are not checked, so a scene may leave them out without a
// report.
void SoundManager::Validate(WiringCheck& check) const {
    if (!mixer) check.Missing("mixer");
    if (!gameplaySnapShot) check.Missing("gameplaySnapShot");
    if (!alaramSound) check.Missing("alaramSound");
    if (!sightSound) check.Missing("sightSound");
    if (!takeDownSound) check.Missing("takeDownSound");
    if (!pickSound) check.Missing("pickSound");
    // Compares identity: a snapshot of another mixer would blend levels that the volume operations
    // here do not control. It runs only when both references are set, as the missing ones are
    // reported above.
    if (mixer && gameplaySnapShot && &gameplaySnapShot->audioMixer() != mixer.get())
        check.Problem("gameplaySnapShot", "is a snapshot of another mixer");
}

}  // namespace hb
