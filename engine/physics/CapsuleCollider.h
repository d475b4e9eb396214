#pragma once

#include "engine/physics/Collider.h"

namespace hb {

// A capsule around `center` along the local axis `direction` (0, 1, 2 = X, Y, Z): `height` is
// its whole length, end caps included; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
    HB_TYPE(CapsuleCollider, Collider)

public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape ShapeFor(const Mat4& localToWorld) const override;

protected:
    Parameters ShapeParameters() const override;
};

}  // namespace hb
