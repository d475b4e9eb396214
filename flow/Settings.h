#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class Text;
template <class T>
class TypeBuilder;

// The settings screen's sound switch. When the screen first starts it takes the saved sound flag
// and applies it; the switch then flips it for as long as the scene stays loaded, without saving.
// The button's label names what a press will do ("Sound OFF" while sound is on).
class Settings : public Component {
    HB_TYPE(Settings, Component)

public:
    static void Describe(TypeBuilder<Settings>& type);

    Ref<Text> txt;
    bool val = false;

    void SetSound();
    void ToggleSound();

    void Start() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
