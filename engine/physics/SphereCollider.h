#pragma once

#include "engine/physics/Collider.h"

namespace hb {

// A sphere of `radius` around `center`, in the object's local space.
class SphereCollider : public Collider {
    HB_TYPE(SphereCollider, Collider)

public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    Vec3 center{0.0f};
    float radius = 0.5f;

    ColliderShape ShapeFor(const Mat4& localToWorld) const override;

protected:
    Parameters ShapeParameters() const override;
};

}  // namespace hb
