#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"

#include <optional>

namespace hb {

// What the character that carries the weapons hands them each frame: its input and flags, its
// clock, where it stands and faces. The weapons read nothing else of it, so they never call back
// into the character; what they want done in return comes back as WeaponRequests.
struct WeaponInput {
    float delta = 0.0f;
    bool nextWeapon = false;
    bool fire = false;
    bool aiming = false;
    // What a gunshot can hit, and what hears it.
    LayerMask shootLayer;
    // The holder's position and facing: the take-down probe starts there, noise sends guards there.
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    // The body's position (the take-down probe's angle is measured from it); none before the
    // character's model exists.
    std::optional<Vec3> bodyPosition;
};

}  // namespace hb
