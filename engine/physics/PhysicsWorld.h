#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/EngineSystem.h"

#include <memory>
#include <span>
#include <vector>

namespace hb {

class Collider;
class Joint;
class Rigidbody;

// The running game's physics world (a Bullet dynamics world), created on first use through
// Runtime::GetSystem. Colliders, bodies and joints enter it when they are enabled on an active
// object and leave it when they stop being so.
//
// Each physics step (PhysicsStep, after every FixedUpdate):
//  1. bodies, colliders and joints pick up changed fields, parents and transforms;
//  2. drag, forces and gravity apply and the world steps by exactly one step;
//  3. dynamic bodies write their poses into their transforms (parents before children);
//  4. trigger pairs are judged and OnTriggerEnter / OnTriggerExit called (see Collider).
// Nothing is deleted while it is iterated: callbacks may enable, disable or destroy anything.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr SystemKind kKind = SystemKind::Physics;
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float stepSeconds) override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                         QueryTriggerInteraction triggers);
    bool CheckSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(std::span<Collider* const> candidates, const Vec3& center, float radius,
                                         LayerMask mask, QueryTriggerInteraction triggers);
    void SyncTransforms();

    // Counts, for tests and the benchmark.
    size_t colliderCount() const;
    size_t bodyCount() const;

    // --- Used by the components.
    void Add(Collider& collider);
    // Leaves with OnTriggerExit for every pair it was in; Forget leaves silently (destructors).
    void Remove(Collider& collider);
    void Forget(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    Vec3 VelocityOf(const Rigidbody& body) const;
    void SetVelocityOf(Rigidbody& body, const Vec3& velocity);
    Vec3 AngularVelocityOf(const Rigidbody& body) const;
    void SetAngularVelocityOf(Rigidbody& body, const Vec3& angularVelocity);
    void ApplyVelocityChange(Rigidbody& body, const Vec3& linear, const Vec3& angular);
    void ApplyAcceleration(Rigidbody& body, const Vec3& linear, const Vec3& angular);
    bool IsSleeping(const Rigidbody& body) const;
    void WakeUp(Rigidbody& body);
    void Teleport(Rigidbody& body);
    void QueueMove(Rigidbody& body, const Vec3* position, const Quat* rotation);
    Vec3 WorldCenterOfMass(const Rigidbody& body) const;

private:
    struct Impl;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    std::unique_ptr<Impl> impl_;  // last: it reads the settings above when it is made
};

}  // namespace hb
