#include "flow/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/WiringCheck.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"

namespace hb {

HB_REGISTER(Settings);

void Settings::Describe(TypeBuilder<Settings>& type) {
    type.Field("txt", &Settings::txt)
        .Field("val", &Settings::val)
        .Field("effects", &Settings::effects)
        .Field("music", &Settings::music)
        .Operation("SetSound", &Settings::SetSound)
        .Operation("ToggleSound", &Settings::ToggleSound)
        .Operation("ChooseEffectsVolume", &Settings::ChooseEffectsVolume)
        .Operation("ChooseMusicVolume", &Settings::ChooseMusicVolume);
}

void Settings::Validate(WiringCheck& check) const {
    if (!txt) check.Missing("txt");
}

void Settings::Start() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) {
        Log::Error("Settings: there is no data handler; the sound switch keeps its own setting");
        SetSound();
        return;
    }
    val = handler->data->sound;
    SetSound();
    const PlayerSettings& chosen = handler->settings;
    if (Slider* slider = effects.get(); slider && chosen.effectsVolume) slider->SetValue(*chosen.effectsVolume);
    if (Slider* slider = music.get(); slider && chosen.musicVolume) slider->SetValue(*chosen.musicVolume);
}

void Settings::OnDisable() {
    if (!changed_) return;
    if (DataHandler* handler = DataHandler::Instance()) handler->SaveSettings();
    changed_ = false;
}

void Settings::ChooseEffectsVolume(float decibels) {
    if (DataHandler* handler = DataHandler::Instance()) Choose(handler->settings.effectsVolume, decibels);
}

void Settings::ChooseMusicVolume(float decibels) {
    if (DataHandler* handler = DataHandler::Instance()) Choose(handler->settings.musicVolume, decibels);
}

void Settings::Choose(std::optional<float>& choice, float decibels) {
    if (choice == decibels) return;
    choice = decibels;
    changed_ = true;
}

void Settings::SetSound() {
    AudioListener::SetVolume(val ? 1.0f : 0.0f);
    if (Text* label = txt.get()) label->text = val ? "Sound OFF" : "Sound ON";
}

void Settings::ToggleSound() {
    val = !val;
    SetSound();
}

}  // namespace hb
