#pragma once

#include "tutorial/Tutorial.h"

#include <string>

namespace hb {

// Done after movementTime seconds (scaled, adding up) with either axis positive: only forward
// and right count.
class MovementTutorial : public Tutorial {
    HB_TYPE(MovementTutorial, Tutorial)

public:
    static void Describe(TypeBuilder<MovementTutorial>& type);

    std::string Axis_X;
    std::string Axis_Y;
    float movementTime = 0.0f;
    float timer = 0.0f;

    void InitTutorial() override;
    void CheckIfHappening() override;
    void Validate(WiringCheck& check) const override;
};

}  // namespace hb
