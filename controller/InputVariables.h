#pragma once

#include "engine/math/MathTypes.h"

namespace hb {

// The player's input values of the current frame and physics step. Owned by the player's
// StatesMananger; written by the input handler, read by movement, animation and weapons.
struct InputVariables {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float moveAmount = 0.0f;
    bool interactInput = false;
    bool fireInput = false;
    bool reloadInput = false;
    bool nextweaponInput = false;
    bool PreviousweaponInput = false;
    Vec3 moveDirection{0.0f};
    Vec3 rotateDirection{0.0f};
    Vec3 aimPosition{0.0f};
};

}  // namespace hb
