/*
 * Turns ColliderShape descriptions into Bullet collision shapes and supplies the figures that go
 * with them: volume for sharing out a body's mass, and friction and bounciness with defaults for a
 * missing material. MakeShape uses only the dimensions, so callers place the result themselves and
 * can keep it while SameDimensions holds. The functions share no state.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace hb::physics {

using bullet::ToBt;

namespace {

constexpr float kDefaultFriction = 0.6f;
constexpr float kBoxMargin = 0.04f;

}  // namespace

bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    ColliderShape placed = b;
    // With b given a's placement, a mere move or turn does not count as a difference.
    placed.center = a.center;
    placed.rotation = a.rotation;
    return a.NearlyEquals(placed, kShapeTolerance);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
            float smallest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
            // The margin is held to half the thinnest half extent: with 0.02 it is 0.01 instead of
            // 0.04.
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ColliderShape::Kind::Capsule: {
            // Bullet wants the distance between the cap centres: radius 0.5 and halfSegment 0.5
            // pass 1, for a capsule 2 long overall.
            float height = shape.halfSegment * 2.0f;
            if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, height);
            if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, height);
            return std::make_unique<btCapsuleShape>(shape.radius, height);
        }
    }
    return nullptr;
}

float Volume(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * Mathf::kPi * shape.radius * shape.radius * shape.radius;
        case ColliderShape::Kind::Capsule:
            return Mathf::kPi * shape.radius * shape.radius * (4.0f / 3.0f * shape.radius + 2.0f * shape.halfSegment);
    }
    return 0.0f;
}

float FrictionOf(const PhysicMaterial* material) { return material ? material->dynamicFriction : kDefaultFriction; }
float BouncinessOf(const PhysicMaterial* material) { return material ? material->bounciness : 0.0f; }

}  // namespace hb::physics
