#pragma once

#include "tutorial/Tutorial.h"

#include <string>

namespace hb {

// Done after a button has been held for movementTime seconds (scaled, adding up over several
// presses). The scene binds UpDown to the button's press (true) and release (false).
class HoldButtonTutorial : public Tutorial {
    HB_TYPE(HoldButtonTutorial, Tutorial)

public:
    static void Describe(TypeBuilder<HoldButtonTutorial>& type);

    std::string ButtonName;
    float movementTime = 0.0f;
    float timer = 0.0f;
    bool isTrue = false;

    void UpDown(bool b);
    void CheckIfHappening() override;
};

}  // namespace hb
