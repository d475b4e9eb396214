#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace hb {

using bullet::Pose;
using bullet::ToBt;

namespace {

Vec3 AnyPerpendicular(const Vec3& axis) {
    Vec3 other = std::abs(axis.x) < 0.9f ? kRight : kUp;
    return glm::normalize(glm::cross(axis, other));
}

// A frame whose first column is `first` and second as close to `second` as possible.
btMatrix3x3 Basis(const Vec3& first, const Vec3& second) {
    Vec3 x = glm::normalize(first);
    Vec3 y = second - x * glm::dot(x, second);
    y = glm::dot(y, y) > 1e-8f ? glm::normalize(y) : AnyPerpendicular(x);
    Vec3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

btMatrix3x3 HingeBasis(const Vec3& axis) {
    Vec3 z = glm::normalize(axis);
    Vec3 x = AnyPerpendicular(z);
    Vec3 y = glm::cross(z, x);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

// --- Joints -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::RemoveJoint(Joint& joint) {
    auto* entry = static_cast<JointEntry*>(joint.entry_);
    DropConstraint(*entry);
    joint.world_ = nullptr;
    joint.entry_ = nullptr;
    std::erase_if(joints, [&](const auto& candidate) { return candidate.get() == entry; });
}

void PhysicsWorld::Impl::DropConstraint(JointEntry& joint) {
    if (joint.inWorld) {
        dynamics.removeConstraint(joint.constraint.get());
        Hold(*joint.a, -1);
        if (joint.b) Hold(*joint.b, -1);
    }
    joint.inWorld = false;
    joint.constraint.reset();
    joint.a = nullptr;
    joint.b = nullptr;
}

void PhysicsWorld::Impl::BuildJoints() {
    for (auto& entry : joints)
        if (!entry->constraint && entry->joint->isActiveAndEnabled()) BuildJoint(*entry);
}

bool PhysicsWorld::Impl::BuildJoint(JointEntry& entry) {
    Joint& joint = *entry.joint;
    BodyEntry* a = EntryOf(joint.GetComponent<Rigidbody>());
    BodyEntry* b = EntryOf(joint.connectedBody.get());
    if (!a || !a->placed || (joint.connectedBody && (!b || !b->placed))) {
        if (!a && !entry.reported) {
            Log::Error("Joint on \"{}\" needs a Rigidbody on the same object", joint.gameObject().PathInScene());
            entry.reported = true;
        }
        return false;
    }
    Transform& transform = joint.transform();
    Vec3 anchor = transform.TransformPoint(joint.anchor);
    Vec3 axis = transform.TransformDirection(joint.axis);
    auto* character = dynamic_cast<CharacterJoint*>(&joint);
    // A character joint twists about the frames' X axis; a hinge turns about their Z axis.
    btMatrix3x3 basis = character ? Basis(axis, transform.TransformDirection(character->swingAxis)) : HingeBasis(axis);
    btTransform world(basis, ToBt(anchor));
    auto frameIn = [](Transform& t) { return Pose(t.position(), t.rotation()).inverse(); };
    entry.a = a;
    entry.b = b;
    entry.frameInA = frameIn(a->rigidbody->transform()) * world;
    entry.frameInB = b ? frameIn(b->rigidbody->transform()) * world : world;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    btTransform frameA = a->principal.inverse() * entry.frameInA;
    btTransform frameB = b ? b->principal.inverse() * entry.frameInB : entry.frameInB;
    if (character) {
        // The twist range need not be centred on the rest pose: turn A's frame to its middle.
        float middle = (character->lowTwistLimit + character->highTwistLimit) * 0.5f * Mathf::kDeg2Rad;
        float span = std::abs(character->highTwistLimit - character->lowTwistLimit) * 0.5f * Mathf::kDeg2Rad;
        btTransform twist(btQuaternion(btVector3(1, 0, 0), middle));
        entry.frameInA = entry.frameInA * twist;
        frameA = frameA * twist;
        auto cone = std::make_unique<btConeTwistConstraint>(*a->body, bodyB, frameA, frameB);
        cone->setLimit(character->swing2Limit * Mathf::kDeg2Rad, character->swing1Limit * Mathf::kDeg2Rad, span);
        entry.constraint = std::move(cone);
    } else {
        auto* hinge = dynamic_cast<HingeJoint*>(&joint);
        auto made = std::make_unique<btHingeConstraint>(*a->body, bodyB, frameA, frameB);
        if (hinge && hinge->useLimits) made->setLimit(hinge->minLimit * Mathf::kDeg2Rad, hinge->maxLimit * Mathf::kDeg2Rad);
        entry.constraint = std::move(made);
    }
    return true;
}

// A joint between bodies that cannot move (kinematic ones, or one and the world) does nothing, so
// it stays out of the world: Bullet's solver looks through every joint outside an island for each
// island, and a field of guards holds thousands of dormant ragdoll joints.
void PhysicsWorld::Impl::PlaceJoints() {
    auto movable = [](const BodyEntry* body) { return body && body->inWorld && !body->kinematic.value_or(false); };
    for (auto& entry : joints) {
        if (!entry->constraint) continue;
        bool wanted = movable(entry->a) || movable(entry->b);
        if (wanted == entry->inWorld) continue;
        int held = wanted ? 1 : -1;
        Hold(*entry->a, held);
        if (entry->b) Hold(*entry->b, held);
        if (wanted) dynamics.addConstraint(entry->constraint.get(), !entry->joint->enableCollision);
        else dynamics.removeConstraint(entry->constraint.get());
        entry->inWorld = wanted;
    }
}

// A body that a joint in the world holds is in the world too, posed where its transform is.
void PhysicsWorld::Impl::Hold(BodyEntry& body, int joints) {
    body.heldByJoints += joints;
    bool wasInWorld = body.inWorld;
    UpdateMembership(body);
    if (body.inWorld && !wasInWorld && body.posePending) PlaceBody(body, true);
}

void PhysicsWorld::Impl::UpdateJointFrames(BodyEntry& body) {
    for (auto& entry : joints) {
        if (!entry->constraint || (entry->a != &body && entry->b != &body)) continue;
        btTransform frameA = entry->a->principal.inverse() * entry->frameInA;
        btTransform frameB = entry->b ? entry->b->principal.inverse() * entry->frameInB : entry->frameInB;
        if (auto* cone = dynamic_cast<btConeTwistConstraint*>(entry->constraint.get())) cone->setFrames(frameA, frameB);
        if (auto* hinge = dynamic_cast<btHingeConstraint*>(entry->constraint.get())) hinge->setFrames(frameA, frameB);
    }
}

}  // namespace hb
