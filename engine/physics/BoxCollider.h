#pragma once

#include "engine/physics/Collider.h"

namespace hb {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider : public Collider {
    HB_TYPE(BoxCollider, Collider)

public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vec3 center{0.0f};
    Vec3 size{1.0f};

    ColliderShape ShapeFor(const Mat4& localToWorld) const override;

protected:
    Parameters ShapeParameters() const override;
};

}  // namespace hb
