/*
 * Runs the second settings page on the same shared settings as the first. OnEnable fills the
 * sliders and labels from DataHandler. Slider operations go through Choose and mode buttons
 * through SwitchMode, each naming its setting by a pointer to member; they and the blur switch end
 * in Changed, which marks the page, applies the settings and redraws the labels. OnDisable saves
 * once if anything was marked.
 */
#include "flow/SettingsMore.h"

#include "engine/data/TypeBuilder.h"
#include "engine/time/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"

#include <string>

namespace hb {

HB_REGISTER(SettingsMore);

void SettingsMore::Describe(TypeBuilder<SettingsMore>& type) {
    type.Field("uiScale", &SettingsMore::uiScale)
        .Field("touchSize", &SettingsMore::touchSize)
        .Field("touchOpacity", &SettingsMore::touchOpacity)
        .Field("crouchLabel", &SettingsMore::crouchLabel)
        .Field("aimLabel", &SettingsMore::aimLabel)
        .Field("sprintLabel", &SettingsMore::sprintLabel)
        .Field("blurLabel", &SettingsMore::blurLabel)
        .Operation("ChooseUiScale", &SettingsMore::ChooseUiScale)
        .Operation("ChooseTouchSize", &SettingsMore::ChooseTouchSize)
        .Operation("ChooseTouchOpacity", &SettingsMore::ChooseTouchOpacity)
        .Operation("SwitchCrouchMode", &SettingsMore::SwitchCrouchMode)
        .Operation("SwitchAimMode", &SettingsMore::SwitchAimMode)
        .Operation("SwitchSprintMode", &SettingsMore::SwitchSprintMode)
        .Operation("ToggleRadialBlur", &SettingsMore::ToggleRadialBlur);
}

// Showing a slider's value raises its own change, which keeps the same value and changes nothing.
void SettingsMore::OnEnable() {
    // Read again at each opening, because the settings can change elsewhere in between:
    // Settings::ResetControls, for one, puts the press modes back.
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    const PlayerSettings& chosen = handler->settings;
    auto show = [](const Ref<Slider>& slider, float value) {
        if (Slider* shown = slider.get()) shown->SetValue(value);
    };
    show(uiScale, chosen.uiScale);
    show(touchSize, chosen.touchSize);
    show(touchOpacity, chosen.touchOpacity);
    ShowLabels();
    // Must stay after the sliders are filled, so that nothing they raised meanwhile counts as a
    // change to save.
    changed_ = false;
}

void SettingsMore::OnDisable() {
    // However many times a slider moved while the page was open, the file is written once, at
    // closing.
    if (!changed_) return;
    if (DataHandler* handler = DataHandler::Instance()) handler->SaveSettings();
    changed_ = false;
}

void SettingsMore::ChooseUiScale(float scale) { Choose(&PlayerSettings::uiScale, scale); }
void SettingsMore::ChooseTouchSize(float size) { Choose(&PlayerSettings::touchSize, size); }
void SettingsMore::ChooseTouchOpacity(float opacity) { Choose(&PlayerSettings::touchOpacity, opacity); }
void SettingsMore::SwitchCrouchMode() { SwitchMode(&PressModes::crouch); }
void SettingsMore::SwitchAimMode() { SwitchMode(&PressModes::aim); }
void SettingsMore::SwitchSprintMode() { SwitchMode(&PressModes::sprint); }

void SettingsMore::ToggleRadialBlur() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    handler->settings.radialBlur = !handler->settings.radialBlur;
    Changed();
}

// The equality test stops the echo of a slider that is merely being shown. Without it, opening the
// page would apply the controls once for each slider.
void SettingsMore::Choose(float PlayerSettings::*choice, float value) {
    DataHandler* handler = DataHandler::Instance();
    if (!handler || handler->settings.*choice == value) return;
    handler->settings.*choice = value;
    Changed();
}

// Switches away from the mode in effect, which Toggles works out from the stored mode and the
// platform, and stores the opposite explicitly. If crouch now toggles, Hold is stored and the
// label turns to "Crouch: hold".
void SettingsMore::SwitchMode(PressMode PressModes::*action) {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    PressModes& press = handler->settings.press;
    press.*action = press.Toggles(action, Application::isMobilePlatform()) ? PressMode::Hold : PressMode::Toggle;
    Changed();
}

// Call it after the new value is stored, since both ApplyControls and the labels work from the
// settings. Unlike Settings::Choose, a slider move here is applied each time its value changes.
void SettingsMore::Changed() {
    changed_ = true;
    if (DataHandler* handler = DataHandler::Instance()) handler->ApplyControls();
    ShowLabels();
}

void SettingsMore::ShowLabels() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    const PlayerSettings& chosen = handler->settings;
    // The same platform test as in SwitchMode, so a label names the very mode that the next press
    // switches away from.
    bool phone = Application::isMobilePlatform();
    auto mode = [&](const Ref<Text>& label, const char* action, PressMode PressModes::*member) {
        if (Text* shown = label.get())
            shown->text = std::string(action) + (chosen.press.Toggles(member, phone) ? ": toggle" : ": hold");
    };
    mode(crouchLabel, "Crouch", &PressModes::crouch);
    mode(aimLabel, "Aim", &PressModes::aim);
    mode(sprintLabel, "Sprint", &PressModes::sprint);
    if (Text* shown = blurLabel.get()) shown->text = chosen.radialBlur ? "Radial blur: ON" : "Radial blur: OFF";
}

}  // namespace hb
