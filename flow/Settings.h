#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>

namespace hb {

class Slider;
class Text;
struct PlayerSettings;
template <class T>
class TypeBuilder;

// The settings screen's sound switch. When the screen first starts it takes the saved sound flag
// and applies it; the switch then flips it for as long as the scene stays loaded, without saving.
// The button's label names what a press will do ("Sound OFF" while sound is on).
//
// The other controls are the player's lasting choices (PlayerSettings): the volume, view and look
// sliders (optional) start at the player's settings, their changes are kept there and applied at
// once, and the settings are written when the screen closes. `invertLabel` names what the invert
// button will do; `conflictsText` lists keys bound to more than one action.
class Settings : public Component {
    HB_TYPE(Settings, Component)

public:
    static void Describe(TypeBuilder<Settings>& type);

    Ref<Text> txt;
    bool val = false;
    Ref<Slider> effects;
    Ref<Slider> music;
    Ref<Slider> voices;
    Ref<Slider> fieldOfView;
    Ref<Slider> shake;
    Ref<Slider> slowMotion;
    Ref<Slider> lookSensitivity;
    Ref<Text> invertLabel;
    Ref<Text> conflictsText;

    void SetSound();
    void ToggleSound();
    // Bound to the sliders; the volumes beside the mixer's own volume operations.
    void ChooseEffectsVolume(float decibels);
    void ChooseMusicVolume(float decibels);
    void ChooseVoicesVolume(float decibels);
    void ChooseFieldOfView(float degrees);
    void ChooseShake(float strength);
    void ChooseSlowMotion(float strength);
    // Mouse, stick and touch alike.
    void ChooseLookSensitivity(float sensitivity);
    void ToggleInvertLook();
    // Keys, gamepad buttons, look and press modes back to the game's own.
    void ResetControls();

    void Start() override;
    void OnDisable() override;
    void Validate(WiringCheck& check) const override;

private:
    template <class T>
    void Choose(T& choice, float value);
    void ControlsChanged();
    void ShowSliders(const PlayerSettings& chosen);
    void ShowControls();

    bool changed_ = false;
};

}  // namespace hb
