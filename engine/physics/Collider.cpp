/*
 * Connects colliders to the physics world and supplies what the concrete shapes share. Enabling
 * adds the collider to the current runtime's PhysicsWorld; disabling and destruction go through
 * world_ instead, so they reach the world that holds it. Shape queries rebuild the solid from the
 * transform on each call, with FrameOf splitting the matrix for the ShapeFor overrides.
 */
#include "engine/physics/Collider.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Runtime.h"

#include <glm/geometric.hpp>

namespace hb {

HB_REGISTER(Collider);

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger).Field("sharedMaterial", &Collider::sharedMaterial);
}

// Searches from this object up to the root on each call. A disabled body is passed over and the
// search goes on, so the result can be an enabled body further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->enabled()) return body;
    return nullptr;
}

const std::string& Collider::name() const { return gameObject().name; }
bool Collider::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

ColliderShape Collider::worldShape() const { return ShapeFor(transform().localToWorldMatrix()); }

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) const {
    // A zero vector has no direction, and normalizing it would give NaNs.
    if (glm::dot(direction, direction) <= 0.0f) return false;
    Vec3 unit = glm::normalize(direction);
    float distance;
    Vec3 normal;
    if (!worldShape().Raycast(origin, unit, maxDistance, distance, normal)) return false;
    hit.point = origin + unit * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    return true;
}

Collider::Frame Collider::FrameOf(const Mat4& m) {
    Frame frame;
    frame.position = Vec3(m[3]);
    glm::mat3 basis(m);
    frame.scale = Vec3(glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2]));
    // An axis scaled to zero has no direction left; the test avoids dividing by zero.
    for (int i = 0; i < 3; ++i) basis[i] = frame.scale[i] > 0.0f ? basis[i] / frame.scale[i] : Vec3(0.0f);
    // A quaternion can't hold a mirroring, so one axis is flipped back. Scale (-1, 1, 1) gives a
    // first column of (-1, 0, 0) and determinant -1; the flip leaves the identity, with scale (1,
    // 1, 1).
    if (glm::determinant(basis) < 0.0f) basis[0] = -basis[0];
    frame.rotation = glm::normalize(glm::quat_cast(basis));
    return frame;
}

void Collider::OnEnable() {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->GetSystem<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

Collider::~Collider() {
    if (world_) world_->Forget(*this);
}

}  // namespace hb
