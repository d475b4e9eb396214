#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <optional>

namespace hb {

class IDamageable;

// One gunshot, the same for the player's guns and the guards': a ray that stops at the first
// collider on its mask. What it meets takes `bodyDamage` (a body shot), `headDamage` more on a
// collider named "Head" (a head shot), and its body is pushed on, away from the shooter. Nothing
// that is already dead, and never the shooter itself, is hurt or pushed: a ray that meets the
// shooter's own body stops there harmlessly.
class Gunshot {
public:
    static constexpr float kPushSpeed = 30.0f;

    struct Damage {
        int body = 0;
        int head = 0;
    };
    struct Result {
        RaycastHit hit;
        bool headShot = false;  // a living target was hit on its "Head"
    };

    // The hit, if the ray met anything within `length`.
    static std::optional<Result> Resolve(const Vec3& origin, const Vec3& direction, float length, LayerMask mask,
                                         const Damage& damage, const IDamageable* shooter);
};

}  // namespace hb
