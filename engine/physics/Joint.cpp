/*
 * Describes the fields joints share and ties a joint's time in the physics world to its enabled
 * state. Enabling looks up the current runtime and does nothing without one; leaving goes through
 * world_.
 */
#include "engine/physics/Joint.h"

#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Runtime.h"

namespace hb {

HB_REGISTER(Joint);

void Joint::Describe(TypeBuilder<Joint>& type) {
    type.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis, [](const Vec3& value) -> std::string {
            return value == Vec3(0.0f) ? "expected a non-zero axis" : "";
        })
        .Field("enableCollision", &Joint::enableCollision);
}

void Joint::OnEnable() {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->GetSystem<PhysicsWorld>().Add(*this);
}

void Joint::OnDisable() {
    if (world_) world_->Remove(*this);
}

Joint::~Joint() {
    // Destruction removes the joint too, so the world isn't left with a record of a dead object.
    if (world_) world_->Remove(*this);
}

}  // namespace hb
