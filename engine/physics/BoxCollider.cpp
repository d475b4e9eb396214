/*
 * Describes a box collider's fields and turns them, with a transform matrix, into a world-space
 * box shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/TypeBuilder.h"

#include <glm/common.hpp>

namespace hb {

HB_REGISTER(BoxCollider);

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size, [](const Vec3& value) -> std::string {
        return glm::any(glm::lessThan(value, Vec3(0.0f))) ? "expected a size of 0 or more along each axis" : "";
    });
}

ColliderShape BoxCollider::ShapeFor(const Mat4& localToWorld) const {
    Frame frame = FrameOf(localToWorld);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Vec3(localToWorld * Vec4(center, 1.0f));
    shape.rotation = frame.rotation;
    // The halving turns a full size into half extents: size 2 at scale 3 gives 3. The abs covers
    // negative sizes set from code, which skip the field check.
    shape.halfExtents = glm::abs(size) * frame.scale * 0.5f;
    return shape;
}

Collider::Parameters BoxCollider::ShapeParameters() const {
    // Whatever ShapeFor reads besides the matrix has to be listed here; the last two slots are
    // padding.
    return {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f, 0.0f};
}

}  // namespace hb
