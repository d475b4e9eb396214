/*
 * Links the settings screen's controls to the player's settings held by DataHandler. Start copies
 * the saved values into the controls; from then on each control's operation writes back to the
 * shared settings and sets changed_. Volumes, view, shake and slow motion go through Choose, which
 * only stores the value, while look and key changes go through ControlsChanged, which also applies
 * them and redraws the labels. OnDisable saves once if changed_ is set. The sound switch stands
 * apart: it works on val and never sets changed_.
 */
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
        .Field("voices", &Settings::voices)
        .Field("fieldOfView", &Settings::fieldOfView)
        .Field("shake", &Settings::shake)
        .Field("slowMotion", &Settings::slowMotion)
        .Field("lookSensitivity", &Settings::lookSensitivity)
        .Field("invertLabel", &Settings::invertLabel)
        .Field("conflictsText", &Settings::conflictsText)
        .Operation("SetSound", &Settings::SetSound)
        .Operation("ToggleSound", &Settings::ToggleSound)
        .Operation("ChooseEffectsVolume", &Settings::ChooseEffectsVolume)
        .Operation("ChooseMusicVolume", &Settings::ChooseMusicVolume)
        .Operation("ChooseVoicesVolume", &Settings::ChooseVoicesVolume)
        .Operation("ChooseFieldOfView", &Settings::ChooseFieldOfView)
        .Operation("ChooseShake", &Settings::ChooseShake)
        .Operation("ChooseSlowMotion", &Settings::ChooseSlowMotion)
        .Operation("ChooseLookSensitivity", &Settings::ChooseLookSensitivity)
        .Operation("ToggleInvertLook", &Settings::ToggleInvertLook)
        .Operation("ResetControls", &Settings::ResetControls);
}

// Only the sound label is required. The sliders and the other two labels may be left unset, so
// each use of them tests the reference first.
void Settings::Validate(WiringCheck& check) const {
    if (!txt) check.Missing("txt");
}

// Without a handler there are no settings to show, so val stays as the scene set it and only the
// sound switch is put into effect.
void Settings::Start() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) {
        Log::Error("Settings: there is no data handler; the sound switch keeps its own setting");
        SetSound();
        return;
    }
    val = handler->data->sound;
    SetSound();
    ShowSliders(handler->settings);
    ShowControls();
    // Cleared last, because filling the sliders raises their change operations; nothing they mark
    // counts as a choice of the player, and closing an untouched screen writes no file.
    changed_ = false;
}

// Moving a slider raises its own change, which keeps the same value again and changes nothing.
void Settings::ShowSliders(const PlayerSettings& chosen) {
    // Takes an optional so that plain floats and settings that may be unset share one path. An
    // unset value leaves the slider where the scene put it.
    auto show = [](const Ref<Slider>& slider, std::optional<float> value) {
        if (Slider* shown = slider.get(); shown && value) shown->SetValue(*value);
    };
    show(effects, chosen.effectsVolume);
    show(music, chosen.musicVolume);
    show(voices, chosen.voicesVolume);
    show(fieldOfView, chosen.fieldOfView);
    show(shake, chosen.shakeStrength);
    show(slowMotion, chosen.slowMotionStrength);
    show(lookSensitivity, chosen.look.mouse);
}

// Rebuilds both labels from the settings in force. The conflict text gets one line per shared key,
// keyboard before gamepad: a key E bound to actions labelled Use and Open gives "E works Use,
// Open", and a gamepad line starts with "Gamepad ". With no conflicts the text becomes empty,
// which clears an earlier list.
void Settings::ShowControls() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    const PlayerSettings& chosen = handler->settings;
    if (Text* label = invertLabel.get()) label->text = chosen.look.inverted ? "Invert look: ON" : "Invert look: OFF";
    if (Text* list = conflictsText.get()) {
        std::string lines;
        for (const KeyBindings* bindings : {&chosen.keys, &chosen.pad})
            for (const KeyBindings::Conflict& conflict : bindings->Conflicts()) {
                std::string actions;
                for (const std::string& action : conflict.actions)
                    actions += (actions.empty() ? "" : ", ") +
                               std::string(KeyBindings::FindAction(action, bindings->device())->label);
                bool pad = bindings->device() == KeyBindings::Device::Gamepad;
                lines += std::string(lines.empty() ? "" : "\n") + (pad ? "Gamepad " : "") + conflict.key +
                         " works " + actions;
            }
        list->text = lines;
    }
}

// Derives both the listener volume and the label from val, so it can be called again at any time
// with the same result.
void Settings::SetSound() {
    AudioListener::SetVolume(val ? 1.0f : 0.0f);
    if (Text* label = txt.get()) label->text = val ? "Sound OFF" : "Sound ON";
}

void Settings::ToggleSound() {
    val = !val;
    SetSound();
}

void Settings::OnDisable() {
    if (!changed_) return;
    if (DataHandler* handler = DataHandler::Instance()) handler->SaveSettings();
    changed_ = false;
}

// Records the level for saving and leaves the mixer alone. With no handler the choice is dropped,
// as in the other Choose operations.
void Settings::ChooseEffectsVolume(float decibels) {
    if (DataHandler* handler = DataHandler::Instance()) Choose(handler->settings.effectsVolume, decibels);
}

void Settings::ChooseMusicVolume(float decibels) {
    if (DataHandler* handler = DataHandler::Instance()) Choose(handler->settings.musicVolume, decibels);
}

void Settings::ChooseVoicesVolume(float decibels) {
    if (DataHandler* handler = DataHandler::Instance()) Choose(handler->settings.voicesVolume, decibels);
}

void Settings::ChooseFieldOfView(float degrees) {
    if (DataHandler* handler = DataHandler::Instance()) Choose(handler->settings.fieldOfView, degrees);
}

void Settings::ChooseShake(float strength) {
    if (DataHandler* handler = DataHandler::Instance()) Choose(handler->settings.shakeStrength, strength);
}

void Settings::ChooseSlowMotion(float strength) {
    if (DataHandler* handler = DataHandler::Instance()) Choose(handler->settings.slowMotionStrength, strength);
}

// One slider drives three values, so the call is skipped only when all three already match. With
// mouse 1, stick 2 and touch 1, choosing 1 still goes through and brings the stick to 1.
void Settings::ChooseLookSensitivity(float sensitivity) {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    LookSettings& look = handler->settings.look;
    if (look.mouse == sensitivity && look.stick == sensitivity && look.touch == sensitivity) return;
    look.mouse = look.stick = look.touch = sensitivity;
    ControlsChanged();
}

void Settings::ToggleInvertLook() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    handler->settings.look.inverted = !handler->settings.look.inverted;
    ControlsChanged();
}

// Resets bindings, look (inversion included) and press modes; volumes, view, shake and slow motion
// keep their values.
void Settings::ResetControls() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    handler->settings.keys.ResetToDefaults();
    handler->settings.pad.ResetToDefaults();
    handler->settings.look = LookSettings();
    handler->settings.press = PressModes();
    // Comes after the look is reset, so the change the slider raises is compared with the new
    // sensitivity and not the old one.
    if (Slider* slider = lookSensitivity.get()) slider->SetValue(handler->settings.look.mouse);
    ControlsChanged();
}

// Expects the new values to be in the settings already: it applies them, then redraws the labels,
// since a change of bindings can add or remove conflicts. The disk is not touched until OnDisable.
void Settings::ControlsChanged() {
    changed_ = true;
    if (DataHandler* handler = DataHandler::Instance()) handler->ApplyControls();
    ShowControls();
}

// T may be a float or an optional one. An unset optional equals no number, so a first choice of
// -10 is stored and marked; a second -10 compares equal and returns, leaving changed_ as it was.
template <class T>
void Settings::Choose(T& choice, float value) {
    if (choice == value) return;
    choice = value;
    changed_ = true;
}

}  // namespace hb
