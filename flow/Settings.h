#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>

namespace hb {

class Slider;
class Text;
template <class T>
class TypeBuilder;

// The settings screen's sound switch. When the screen first starts it takes the saved sound flag
// and applies it; the switch then flips it for as long as the scene stays loaded, without saving.
// The button's label names what a press will do ("Sound OFF" while sound is on).
//
// The volume sliders (`effects`, `music`, optional) are the player's lasting choices: they start
// at the volumes of the player's settings, their changes are kept there, and the settings are
// written when the screen closes.
class Settings : public Component {
    HB_TYPE(Settings, Component)

public:
    static void Describe(TypeBuilder<Settings>& type);

    Ref<Text> txt;
    bool val = false;
    Ref<Slider> effects;
    Ref<Slider> music;

    void SetSound();
    void ToggleSound();
    // Bound to the sliders beside the mixer's own volume operations.
    void ChooseEffectsVolume(float decibels);
    void ChooseMusicVolume(float decibels);

    void Start() override;
    void OnDisable() override;
    void Validate(WiringCheck& check) const override;

private:
    void Choose(std::optional<float>& choice, float decibels);

    bool changed_ = false;
};

}  // namespace hb
