#pragma once

#include "engine/math/MathTypes.h"

namespace hb {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast met first. The pointers are valid for the frame of the query.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The collider's attached body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;

    // The body's transform when there is a body, else the collider's.
    Transform* transform() const;
};

}  // namespace hb
