/*
 * Connects the engine's colliders, bodies and joints to a Bullet dynamics world. Each Add makes a
 * heap record, stores it in the Impl and links the component to it through `world_` and `entry_`;
 * the per-body calls then find that record with Entry and act on its Bullet body. Adding a
 * collider or body only marks the structure dirty, and the records are worked into the simulation
 * later. A non-null `world_` means registered, which is what Add and Remove test.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/Joint.h"
#include "engine/scene/Layers.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <bit>

#include <algorithm>

namespace hb {

using bullet::FromBt;
using bullet::ToBt;

namespace {

// Keeps the world's own narrow phase away from trigger volumes: they are judged with a pair test
// per candidate after each step instead. (Overriding the dispatcher's needsCollision would do it
// too, but some of Bullet's pair algorithms ask that same question and then skip the pair test.)
void SkipTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // Returning without the default callback leaves the pair in the broadphase cache but makes no
    // contacts for it, so a ghost object pushes nothing.
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
        b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

bool PhysicsWorld::Impl::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both sides must accept each other's group before layers are looked at.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    auto layersOf = [](const btBroadphaseProxy& proxy) {
        return static_cast<uint32_t>(static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex());
    };
    uint32_t layersA = layersOf(*a);
    uint32_t layersB = layersOf(*b);
    // The user index holds a set of layer bits. All bits set matches any object with at least one
    // layer, without asking the layer table; an object with no layers matches nothing.
    if (layersA == ~0u || layersB == ~0u) return layersA && layersB;
    // Takes the layers of `a` from the lowest up, clearing one bit each time: 0b1010 asks for
    // layer 1, then layer 3. The table is asked from this side only, so the answer is independent
    // of order only if the table is symmetric.
    for (; layersA; layersA &= layersA - 1)
        if (Layers::CollisionMask(std::countr_zero(layersA)) & layersB) return true;
    return false;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : world(owner) {
    // Bullet records overlaps on ghost objects only when this callback is installed.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&layerFilter);
    dispatcher.setNearCallback(SkipTriggers);
    // The side trees find no pairs, so a moved box needs no search of the trees for new ones.
    quietBroadphase.m_deferedcollide = true;
    sideTriggerBroadphase.m_deferedcollide = true;
    // Reads the owner while its constructor is still in the initializer list, so `gravity_` must
    // be declared before `impl_`.
    dynamics.setGravity(ToBt(owner.gravity_));
    // Static colliders are refreshed by hand when they move; the rest keep their boxes current.
    dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Joints go first because their constraints refer to the bodies, which leave last. Clearing
    // `world_` keeps components that outlive the world from calling into it and lets another world
    // add them.
    for (auto& joint : joints) {
        DropConstraint(*joint);
        joint->joint->world_ = nullptr;
    }
    for (auto& entry : colliders) {
        if (entry->object) RemoveObject(*entry);
        entry->collider->world_ = nullptr;
    }
    for (auto& entry : bodies) {
        if (entry->inWorld) dynamics.removeRigidBody(entry->body.get());
        entry->rigidbody->world_ = nullptr;
    }
}

// --- The system --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here because the unique_ptr needs the complete Impl type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float stepSeconds) {
    if (stepSeconds > 0.0f) impl_->Step(stepSeconds);
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    impl_->dynamics.setGravity(ToBt(gravity));
    // Bullet keeps gravity per body, and its world setter passes over sleeping bodies, so those
    // using gravity are set directly too.
    for (auto& entry : impl_->bodies)
        if (entry->rigidbody->useGravity) entry->body->setGravity(ToBt(gravity));
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(false);
    // Triggers get their own placement pass after Sync, and the retired shapes are released only
    // once both passes are done.
    for (auto& entry : impl_->colliders)
        if (entry->role == Impl::Role::Trigger) impl_->PlaceNow(*entry);
    impl_->retiredShapes.clear();
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_) return;
    auto entry = std::make_unique<Impl::ColliderEntry>();
    entry->collider = &collider;
    entry->serial = impl_->nextSerial++;
    entry->owner.collider = entry.get();
    collider.world_ = this;
    // The raw pointer stays valid when the vector grows, because only the unique_ptr moves and not
    // the record.
    collider.entry_ = entry.get();
    impl_->colliders.push_back(std::move(entry));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ == this) impl_->RemoveCollider(collider, true);
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider.world_ == this) impl_->RemoveCollider(collider, false);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world_) return;
    auto entry = std::make_unique<Impl::BodyEntry>();
    entry->rigidbody = &body;
    entry->owner.body = entry.get();
    entry->shape = std::make_unique<btEmptyShape>();
    // Starts with zero mass and an empty shape as placeholders; the record owns the shape because
    // Bullet keeps only a pointer to it.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry->shape.get());
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(&entry->owner);
    // Velocities stored on the component are handed over here and copied back by Remove, so they
    // survive leaving and rejoining the world.
    entry->body->setLinearVelocity(ToBt(body.velocity_));
    entry->body->setAngularVelocity(ToBt(body.angularVelocity_));
    // The floor keeps the mass positive, so a mass of 0 does not turn into Bullet's mark for a
    // static body.
    entry->mass = std::max(body.mass, 1e-6f);
    body.world_ = this;
    body.entry_ = entry.get();
    impl_->bodies.push_back(std::move(entry));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world_ != this) return;
    // Must be read before RemoveBody, since both getters go through the record.
    body.velocity_ = VelocityOf(body);
    body.angularVelocity_ = AngularVelocityOf(body);
    impl_->RemoveBody(body);
}

void PhysicsWorld::Add(Joint& joint) {
    if (joint.world_) return;
    auto entry = std::make_unique<Impl::JointEntry>();
    entry->joint = &joint;
    joint.world_ = this;
    joint.entry_ = entry.get();
    impl_->joints.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Joint& joint) {
    if (joint.world_ == this) impl_->RemoveJoint(joint);
}

Vec3 PhysicsWorld::VelocityOf(const Rigidbody& body) const { return FromBt(impl_->Entry(body).body->getLinearVelocity()); }

void PhysicsWorld::SetVelocityOf(Rigidbody& body, const Vec3& velocity) {
    btRigidBody& bt = *impl_->Entry(body).body;
    bt.setLinearVelocity(ToBt(velocity));
    // Setting a zero velocity does not wake a sleeping body, so stopping one that already rests
    // costs nothing.
    if (velocity != Vec3(0.0f)) bt.activate(true);
}

Vec3 PhysicsWorld::AngularVelocityOf(const Rigidbody& body) const {
    return FromBt(impl_->Entry(body).body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocityOf(Rigidbody& body, const Vec3& angularVelocity) {
    btRigidBody& bt = *impl_->Entry(body).body;
    bt.setAngularVelocity(ToBt(angularVelocity));
    if (angularVelocity != Vec3(0.0f)) bt.activate(true);
}

void PhysicsWorld::ApplyVelocityChange(Rigidbody& body, const Vec3& linear, const Vec3& angular) {
    btRigidBody& bt = *impl_->Entry(body).body;
    // Bullet's velocity setter ignores the axis factors, so they are applied here: a change of
    // (1,2,3) with factor (1,0,1) adds (1,0,3).
    bt.setLinearVelocity(bt.getLinearVelocity() + ToBt(linear) * bt.getLinearFactor());
    bt.setAngularVelocity(bt.getAngularVelocity() + ToBt(angular) * bt.getAngularFactor());
    bt.activate(true);
}

void PhysicsWorld::ApplyAcceleration(Rigidbody& body, const Vec3& linear, const Vec3& angular) {
    Impl::BodyEntry& entry = impl_->Entry(body);
    // Only summed here, unlike a velocity change: calls with (0,2,0) and (0,3,0) leave (0,5,0) in
    // the record.
    entry.linearAcceleration += linear;
    entry.angularAcceleration += angular;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    const Impl::BodyEntry& entry = impl_->Entry(body);
    // A body whose kinematic state is not yet settled counts as kinematic, and so as awake.
    return !entry.kinematic.value_or(true) && !entry.body->isActive();
}

void PhysicsWorld::WakeUp(Rigidbody& body) { impl_->Entry(body).body->activate(true); }

void PhysicsWorld::Teleport(Rigidbody& body) {
    Impl::BodyEntry& entry = impl_->Entry(body);
    // A body not yet placed has no earlier pose to correct.
    if (!entry.placed) return;
    impl_->PlaceBody(entry, true);
    impl_->UpdatePartShapes(entry);
}

void PhysicsWorld::QueueMove(Rigidbody& body, const Vec3* position, const Quat* rotation) {
    Impl::BodyEntry& entry = impl_->Entry(body);
    // A null argument leaves what was queued before, so position and rotation can be queued by
    // separate calls; a second value for the same one replaces the first.
    if (position) entry.movePosition = *position;
    if (rotation) entry.moveRotation = *rotation;
}

Vec3 PhysicsWorld::WorldCenterOfMass(const Rigidbody& body) const {
    return FromBt(impl_->Entry(body).body->getCenterOfMassPosition());
}

}  // namespace hb
