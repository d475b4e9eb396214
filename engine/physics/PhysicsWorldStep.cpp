/*
 * Advances the physics world by one step and copies the result back to the scene. Step first syncs
 * Bullet with the transforms, then changes velocities, simulates, writes the poses out and judges
 * the triggers last, on the new poses. The order matters: the later stages rely on the membership
 * and poses that Sync leaves behind.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace hb {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;

namespace {

// Scales a velocity by the common engine drag rule, max(0, 1 - drag * step); infinity stops it.
btVector3 Dragged(const btVector3& velocity, float drag, float step) {
    return velocity * std::max(0.0f, 1.0f - drag * step);
}

}  // namespace

// --- The step ----------------------------------------------------------------------------------

void PhysicsWorld::Impl::Step(float seconds) {
    Sync(true);
    ApplyDragAndForces(seconds);
    // With zero substeps Bullet runs one step of exactly this length, without splitting it or
    // carrying time over.
    dynamics.stepSimulation(seconds, 0, seconds);
    WriteBack();
    JudgeTriggers();
}

void PhysicsWorld::Impl::ApplyDragAndForces(float seconds) {
    for (auto& entry : bodies) {
        btRigidBody& body = *entry->body;
        Rigidbody& rigidbody = *entry->rigidbody;
        if (entry->kinematic.value_or(true) || !entry->inWorld) continue;
        bool pushed = entry->linearAcceleration != Vec3(0.0f) || entry->angularAcceleration != Vec3(0.0f);
        // A sleeping body is left alone unless an acceleration waits, which is then used once and
        // cleared.
        if (!body.isActive() && !pushed) continue;
        // Bullet applies the axis factors to forces and contacts only; velocities set directly
        // are held to them here.
        btVector3 linear = Dragged(body.getLinearVelocity(), rigidbody.drag, seconds);
        btVector3 angular = Dragged(body.getAngularVelocity(), rigidbody.angularDrag, seconds);
        linear = (linear + ToBt(entry->linearAcceleration * seconds)) * body.getLinearFactor();
        angular = (angular + ToBt(entry->angularAcceleration * seconds)) * body.getAngularFactor();
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
        if (pushed) body.activate(true);
        entry->linearAcceleration = Vec3(0.0f);
        entry->angularAcceleration = Vec3(0.0f);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodyEntry* entry : bodiesByDepth) {
        if (entry->kinematic.value_or(true) || !entry->inWorld) continue;
        if (entry->body->isActive()) {
            btTransform pose = TransformPose(*entry);
            Transform& transform = entry->rigidbody->transform();
            transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            // Read back from the transform, so that rounding in its setter is not taken for a move
            // by RefreshBody's exact comparison.
            entry->lastPosition = transform.position();
            entry->lastRotation = transform.rotation();
            UpdatePartShapes(*entry);
            dynamics.updateSingleAabb(entry->body.get());
        }
    }
}

}  // namespace hb
