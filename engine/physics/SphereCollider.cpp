/*
 * Turns a sphere's local centre and radius into a world-space shape for the collider base class.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/TypeBuilder.h"

#include <cmath>

namespace hb {

HB_REGISTER(SphereCollider);

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius, [](float value) -> std::string {
        return value < 0.0f ? "expected a radius of 0 or more" : "";
    });
}

ColliderShape SphereCollider::ShapeFor(const Mat4& localToWorld) const {
    Frame frame = FrameOf(localToWorld);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // The 1 in w makes the matrix's translation apply to the centre.
    shape.center = Vec3(localToWorld * Vec4(center, 1.0f));
    shape.rotation = frame.rotation;
    // A sphere cannot stretch unevenly, so the largest axis scale wins: radius 0.5 under scale (1,
    // 2, 3) becomes 1.5.
    shape.radius = std::abs(radius) * std::max({frame.scale.x, frame.scale.y, frame.scale.z});
    return shape;
}

Collider::Parameters SphereCollider::ShapeParameters() const {
    return {center.x, center.y, center.z, radius, 0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace hb
