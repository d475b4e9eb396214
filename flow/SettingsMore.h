#pragma once

#include "controller/PressMode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class Slider;
class Text;
struct PlayerSettings;
template <class T>
class TypeBuilder;

// The settings screen's second page: the UI scale, the touch controls' size and opacity, toggle or
// hold for crouch, aim and sprint, and the radial blur. The sliders (optional) start at the
// player's settings; every change is kept there and applied at once (ApplyControls), and the
// settings are written when the page closes. The labels show the mode each button holds now
// ("Crouch: toggle"); a press switches to the other.
class SettingsMore : public Component {
    HB_TYPE(SettingsMore, Component)

public:
    static void Describe(TypeBuilder<SettingsMore>& type);

    Ref<Slider> uiScale;
    Ref<Slider> touchSize;
    Ref<Slider> touchOpacity;
    Ref<Text> crouchLabel;
    Ref<Text> aimLabel;
    Ref<Text> sprintLabel;
    Ref<Text> blurLabel;

    void ChooseUiScale(float scale);
    void ChooseTouchSize(float size);
    void ChooseTouchOpacity(float opacity);
    void SwitchCrouchMode();
    void SwitchAimMode();
    void SwitchSprintMode();
    void ToggleRadialBlur();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Choose(float PlayerSettings::*choice, float value);
    void SwitchMode(PressMode PressModes::*action);
    void Changed();
    void ShowLabels();

    bool changed_ = false;
};

}  // namespace hb
