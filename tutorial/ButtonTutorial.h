#pragma once

#include "tutorial/Tutorial.h"

namespace hb {

// Done when one of the step's buttons is clicked after the step has started; the listeners
// are added when it starts and stay, so later clicks are harmless.
class ButtonTutorial : public Tutorial {
    HB_TYPE(ButtonTutorial, Tutorial)

public:
    static void Describe(TypeBuilder<ButtonTutorial>& type);

    bool pressed = false;

    void InitTutorial() override;
    void PressBtn();
    void CheckIfHappening() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
