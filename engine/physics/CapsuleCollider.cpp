/*
 * Turns a capsule's local fields into the world-space shape for a given transform, and checks
 * those fields when they are described for data.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/FieldChecks.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace hb {

HB_REGISTER(CapsuleCollider);

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius, NotNegative)
        .Field("height", &CapsuleCollider::height, NotNegative)
        .Field("direction", &CapsuleCollider::direction, [](int value) -> std::string {
            return value < 0 || value > 2 ? "expected a direction of 0, 1 or 2 (X, Y or Z)" : "";
        });
}

ColliderShape CapsuleCollider::ShapeFor(const Mat4& localToWorld) const {
    Frame frame = FrameOf(localToWorld);
    // Code can set the public field without the check in Describe, and the value indexes the
    // scale.
    int along = std::clamp(direction, 0, 2);
    // The larger scale across the axis keeps the section round: scale (2, 1, 3) along Y gives 3.
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != along) across = std::max(across, frame.scale[i]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Vec3(localToWorld * Vec4(center, 1.0f));
    shape.rotation = frame.rotation;
    shape.axis = along;
    shape.radius = std::abs(radius) * across;
    // Radius 0.5 and height 2 at scale 1 give a half segment of 0.5; height 0.6 is raised to the
    // radius and gives 0, a sphere.
    float halfLength = std::max(std::abs(height) * frame.scale[along] * 0.5f, shape.radius);
    shape.halfSegment = halfLength - shape.radius;
    return shape;
}

Collider::Parameters CapsuleCollider::ShapeParameters() const {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0.0f, 0.0f};
}

}  // namespace hb
