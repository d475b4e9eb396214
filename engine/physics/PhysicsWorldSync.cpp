/*
 * Mirrors the scene's colliders and rigidbodies in a Bullet world. Sync is the driver: it applies
 * waiting moves, re-homes colliders whose role, body or layer changed, then refreshes the solid
 * colliders, the bodies and finally the joints. Solid colliders on a body become children of its
 * compound shape, while static colliders and triggers get a collision object of their own.
 * Refreshing compares the scene with values remembered in the entries, so unchanged things cost
 * little. Replaced shapes wait in retiredShapes until the compounds that point at them are
 * rebuilt.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

#include <algorithm>
#include <bit>

namespace hb {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;
using physics::BouncinessOf;
using physics::FrictionOf;
using physics::MakeShape;
using physics::SameDimensions;
using physics::Volume;
using physics::kAllGroups;
using physics::kDynamicGroup;
using physics::kKinematicGroup;
using physics::kRollingFriction;
using physics::kShapeTolerance;
using physics::kStaticGroup;
using physics::kTriggerGroup;

// --- Membership -------------------------------------------------------------------------------

void PhysicsWorld::Impl::RemoveCollider(Collider& collider, bool notify) {
    ColliderEntry& entry = Entry(collider);
    std::vector<TriggerEvent> exits;
    // A pair must not outlive either of its colliders: RemoveBody looks both up by serial and uses
    // the entries at once.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == entry.serial || it->first.second == entry.serial) {
            exits.push_back({false, it->second, it->first});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Read before Detach, which sets the role to None. The body's compound still points at the
    // collider's shape after Detach, so it is rebuilt before retiredShapes is cleared and the
    // shape freed.
    BodyEntry* body = entry.role == Role::BodyPart ? entry.body : nullptr;
    Detach(entry);
    if (body) RebuildBodyShape(*body);
    SetBody(entry, nullptr);
    collider.world_ = nullptr;
    collider.entry_ = nullptr;
    // The entry is destroyed here and must not be used below. The exit events were copied out of
    // the pairs and go out last, when the lists no longer hold the collider.
    colliders.erase(Position(entry.serial));
    retiredShapes.clear();
    if (notify) Deliver(exits);
}

// The body's colliders become static at the next step; pairs that needed the body end at once.
void PhysicsWorld::Impl::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry& entry = Entry(rigidbody);
    for (auto& joint : joints)
        if (joint->a == &entry || joint->b == &entry) DropConstraint(*joint);
    // In the order of the world's list, as the objects left Bullet's world before.
    std::vector<ColliderEntry*> members = std::move(entry.members);
    std::sort(members.begin(), members.end(), [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    std::set<uint64_t> orphans;
    // The member list was moved out of the entry, so each collider's body is cleared directly
    // rather than through SetBody. Detach leaves the role None, which matches no role
    // ResolveStructure picks, so the next sync attaches these colliders anew.
    for (ColliderEntry* collider : members) {
        Detach(*collider);
        collider->body = nullptr;
        orphans.insert(collider->serial);
    }
    std::vector<TriggerEvent> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        auto [first, second] = it->first;
        bool touched = orphans.count(first) || orphans.count(second);
        // A pair lives on while either collider still has a body. An orphan overlapping a collider
        // of another body keeps its pair; one overlapping a static collider loses it.
        if (touched && !Find(first)->body && !Find(second)->body) {
            exits.push_back({false, it->second, it->first});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    if (entry.inWorld) dynamics.removeRigidBody(entry.body.get());
    rigidbody.world_ = nullptr;
    rigidbody.entry_ = nullptr;
    std::erase(bodiesByDepth, &entry);
    // Destroys the entry, which is why its body leaves Bullet's world and bodiesByDepth
    // beforehand. The compound that pointed at the colliders' shapes goes with it, so
    // retiredShapes can be cleared next.
    std::erase_if(bodies, [&](const auto& candidate) { return candidate.get() == &entry; });
    retiredShapes.clear();
    structureDirty = true;
    Deliver(exits);
}

std::vector<std::unique_ptr<PhysicsWorld::Impl::ColliderEntry>>::const_iterator PhysicsWorld::Impl::Position(
    uint64_t serial) const {
    // The list must stay sorted by rising serial for this binary search. A missing serial yields
    // the next higher entry or end(), and Find tells these cases apart.
    return std::lower_bound(colliders.begin(), colliders.end(), serial,
                            [](const auto& entry, uint64_t wanted) { return entry->serial < wanted; });
}

PhysicsWorld::Impl::ColliderEntry* PhysicsWorld::Impl::Find(uint64_t serial) const {
    auto found = Position(serial);
    return found != colliders.end() && (*found)->serial == serial ? found->get() : nullptr;
}

// Keeps each body's list of its colliders in step with the colliders' own note of their body.
void PhysicsWorld::Impl::SetBody(ColliderEntry& entry, BodyEntry* body) {
    // A body's members include its triggers, while parts holds only the solid colliders that shape
    // it; Attach and Detach look after parts.
    if (entry.body == body) return;
    if (entry.body) std::erase(entry.body->members, &entry);
    if (body) body->members.push_back(&entry);
    entry.body = body;
}

// --- Keeping the world in step with the scene --------------------------------------------------

void PhysicsWorld::Impl::Sync(bool applyMoves) {
    // The order is binding. Moves change transforms that the refreshes read; roles must be settled
    // before colliders are refreshed by role; colliders mark bodies shapeDirty, so bodies follow;
    // and retired shapes can go only once those bodies have rebuilt their compounds. Joints come
    // last, when the bodies are placed. With applyMoves false, moves stay waiting for a later
    // call.
    if (applyMoves) ApplyMoves();
    DetectStructureChanges();
    if (structureDirty) ResolveStructure();
    for (auto& entry : colliders)
        if (entry->role != Role::Trigger) RefreshCollider(*entry);
    for (BodyEntry* entry : bodiesByDepth) RefreshBody(*entry);
    retiredShapes.clear();
    ++syncs;
    BuildJoints();
    PlaceJoints();
}

// Most bodies have no move waiting; their transforms, scattered in memory, stay untouched.
void PhysicsWorld::Impl::ApplyMoves() {
    for (auto& entry : bodies) {
        if (!entry->movePosition && !entry->moveRotation) continue;
        // The move goes to the scene transform, not to Bullet. RefreshBody later finds the
        // transform changed and places the body. Both targets are reset below, so a move counts
        // once.
        Transform& transform = entry->rigidbody->transform();
        if (entry->movePosition && entry->moveRotation)
            transform.SetPositionAndRotation(*entry->movePosition, *entry->moveRotation);
        else if (entry->movePosition)
            transform.SetPosition(*entry->movePosition);
        else if (entry->moveRotation)
            transform.SetRotation(*entry->moveRotation);
        entry->movePosition.reset();
        entry->moveRotation.reset();
    }
}

// Parents, trigger flags and layers are watched rather than announced: a changed one re-homes
// colliders. Parents and layers need a look only when the scene counted a change of either.
void PhysicsWorld::Impl::DetectStructureChanges() {
    uint64_t arrangement = GameObject::arrangementChanges();
    bool rearranged = arrangement != arrangementSeen;
    for (auto& entry : colliders) {
        const Collider& collider = *entry->collider;
        if (entry->trigger != collider.isTrigger ||
            (rearranged && (entry->parent != collider.transform().parent() ||
                            entry->layer != collider.gameObject().layer()))) {
            structureDirty = true;
            break;
        }
    }
    // Recorded here only when nothing needs re-homing; otherwise ResolveStructure records the
    // count itself.
    if (!structureDirty) arrangementSeen = arrangement;
}

void PhysicsWorld::Impl::ResolveStructure() {
    structureDirty = false;
    arrangementSeen = GameObject::arrangementChanges();
    for (auto& entry : colliders) {
        Collider& collider = *entry->collider;
        BodyEntry* body = EntryOf(collider.attachedRigidbody());
        // Being a trigger outranks having a body: a trigger under a rigidbody gets its own object,
        // yet still remembers the body, which widens what it meets.
        Role role = collider.isTrigger ? Role::Trigger : body ? Role::BodyPart : Role::Static;
        entry->parent = collider.transform().parent();
        entry->trigger = collider.isTrigger;
        // Bullet asks the layer filter only when a pair forms: a collider on a new layer goes
        // out of the world and in again.
        bool sameLayer = entry->layer == collider.gameObject().layer();
        if (role == entry->role && body == entry->body && sameLayer) continue;
        // Detach works from the old role and body, so it must run before Attach overwrites them.
        Detach(*entry);
        Attach(*entry, role, body);
    }
    bodiesByDepth.clear();
    for (auto& entry : bodies) {
        entry->depth = 0;
        // Depth counts the transforms above the body, whether or not they carry bodies: 0 at a
        // root, 2 for a grandchild.
        for (Transform* t = entry->rigidbody->transform().parent(); t; t = t->parent()) ++entry->depth;
        bodiesByDepth.push_back(entry.get());
    }
    // Parents write their poses before their children, so that children land where they belong.
    std::stable_sort(bodiesByDepth.begin(), bodiesByDepth.end(),
                     [](const BodyEntry* a, const BodyEntry* b) { return a->depth < b->depth; });
}

void PhysicsWorld::Impl::Detach(ColliderEntry& entry) {
    // The object leaves its tree before it is destroyed. The shape is only set aside, because a
    // body's compound may still point at it. The entry's body stays set here; callers change it
    // afterwards.
    if (entry.object) RemoveObject(entry);
    entry.object.reset();
    if (entry.role == Role::BodyPart && entry.body) {
        std::erase(entry.body->parts, &entry);
        entry.body->shapeDirty = true;
    }
    if (entry.shape) retiredShapes.push_back(std::move(entry.shape));
    entry.role = Role::None;
}

void PhysicsWorld::Impl::Attach(ColliderEntry& entry, Role role, BodyEntry* body) {
    entry.role = role;
    entry.layer = entry.collider->gameObject().layer();
    SetBody(entry, body);
    entry.unheardAt.reset();
    // The values stored from here on record what the entry was built from. RefreshPart and
    // RefreshObject compare against them to tell whether there is anything to do.
    entry.material = entry.collider->sharedMaterial.get();
    ColliderShape shape = entry.collider->worldShape();
    entry.shape = MakeShape(shape);
    entry.worldShape = shape;
    entry.parameters = entry.collider->ShapeParameters();
    entry.matrix = entry.collider->transform().localToWorldMatrix();
    entry.transformChanges = entry.collider->transform().worldChanges();
    if (role == Role::BodyPart) {
        // A body part gets no collision object. It reaches Bullet as a child of the body's
        // compound, which shapeDirty causes to be rebuilt.
        body->parts.push_back(&entry);
        body->shapeDirty = true;
        Transform& frame = body->rigidbody->transform();
        entry.shapeInBody = shape.InFrame(frame.position(), frame.rotation());
        entry.scale = &entry.collider->transform() == &frame ? frame.lossyScale() : Vec3(0.0f);
        return;
    }
    if (role == Role::Trigger) {
        entry.object = std::make_unique<btGhostObject>();
        entry.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        entry.object->setFriction(FrictionOf(entry.material));
        entry.object->setRestitution(BouncinessOf(entry.material));
    }
    // Shape and pose must be set before AddObject, which may compute the bounds from them straight
    // away.
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(&entry.owner);
    // The index carries the layer as a bit: layer 3 gives 8. AddToWorld stores the same kind of
    // mask for a body.
    entry.object->setUserIndex(static_cast<int>(1u << entry.layer));
    entry.object->setWorldTransform(Pose(shape.center, shape.rotation));
    if (role == Role::Static) {
        AddObject(entry, kStaticGroup, kDynamicGroup | kKinematicGroup | kTriggerGroup);
    } else {
        // A trigger without a body meets only bodies and other triggers.
        AddObject(entry, kTriggerGroup, body ? kAllGroups : kDynamicGroup | kKinematicGroup | kTriggerGroup);
    }
    // Asleep, the object is left alone by the world's own updates: it is updated here whenever it
    // moves.
    UpdateObjectBounds(entry);
    entry.object->setActivationState(ISLAND_SLEEPING);
}

// A trigger's partners are looked up in the side tree one by one after each step, which pays
// while the layers it meets hold few objects: at most two, and not Default, where most things are.
bool PhysicsWorld::Impl::BelongsInSideTree(Role role, int layer) {
    constexpr int kFewLayers = 2;
    // A layer that meets nothing sends any role to the side tree. Otherwise only a trigger
    // qualifies: a mask with two bits passes if neither is Default, one with three does not.
    uint32_t meets = Layers::CollisionMask(layer);
    if (meets == 0) return true;
    return role == Role::Trigger && std::popcount(meets) <= kFewLayers && !(meets & 1u << Layers::kDefault);
}

void PhysicsWorld::Impl::AddObject(ColliderEntry& entry, int group, int mask) {
    btCollisionObject& object = *entry.object;
    // Both answers are stored rather than worked out again, so that RemoveObject and
    // UpdateObjectBounds go to the tree the object was put in, even if the layer masks change in
    // between.
    entry.quiet = BelongsInSideTree(entry.role, entry.layer);
    entry.queryOnly = Layers::CollisionMask(entry.layer) == 0;
    if (!entry.quiet) {
        dynamics.addCollisionObject(&object, group, mask);
        return;
    }
    if (entry.queryOnly && entry.role == Role::Trigger) queryOnlyTriggers.push_back(&entry);
    // The proxy is made by hand, since this object is not added to Bullet's world. These first
    // bounds are unpadded; Attach follows with UpdateObjectBounds, which pads them.
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    object.setBroadphaseHandle(SideTree(entry).createProxy(low, high, object.getCollisionShape()->getShapeType(),
                                                           &object, group, mask, &dispatcher));
}

void PhysicsWorld::Impl::RemoveObject(ColliderEntry& entry) {
    btCollisionObject& object = *entry.object;
    if (!entry.quiet) {
        dynamics.removeCollisionObject(&object);
        return;
    }
    // Erasing does nothing for an entry that is not listed. The hand-made proxy has to be
    // destroyed here, and the handle cleared so that the object does not keep a pointer to it.
    std::erase(queryOnlyTriggers, &entry);
    SideTree(entry).destroyProxy(object.getBroadphaseHandle(), &dispatcher);
    object.setBroadphaseHandle(nullptr);
}

// Bullet pads boxes by the contact threshold only when it updates them; queries that graze a face
// rely on the padding, in both trees.
void PhysicsWorld::Impl::UpdateObjectBounds(ColliderEntry& entry) {
    btCollisionObject& object = *entry.object;
    if (!entry.quiet) {
        dynamics.updateSingleAabb(&object);
        return;
    }
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // With a threshold of 0.02, bounds from 0 to 1 on an axis become -0.02 to 1.02.
    btVector3 padding(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    SideTree(entry).setAabb(object.getBroadphaseHandle(), low - padding, high + padding, &dispatcher);
}

void PhysicsWorld::Impl::PlaceObject(ColliderEntry& entry, const ColliderShape& shape) {
    // A mere move or turn keeps the Bullet shape. On a change of size the object switches to a new
    // one, while the old shape stays alive until retiredShapes is cleared.
    if (!SameDimensions(shape, entry.worldShape)) {
        retiredShapes.push_back(std::move(entry.shape));
        entry.shape = MakeShape(shape);
        entry.object->setCollisionShape(entry.shape.get());
    }
    entry.object->setWorldTransform(Pose(shape.center, shape.rotation));
    UpdateObjectBounds(entry);
    entry.worldShape = shape;
}

void PhysicsWorld::Impl::RefreshCollider(ColliderEntry& entry) {
    std::array<float, 8> parameters = entry.collider->ShapeParameters();
    // The comparison is exact and the new values are stored at once, so a change is reported to
    // one refresh only, which has to act on it.
    bool sameParameters = parameters == entry.parameters;
    entry.parameters = parameters;
    if (entry.role == Role::BodyPart) RefreshPart(entry, sameParameters);
    else RefreshObject(entry, sameParameters);
}

void PhysicsWorld::Impl::RefreshPart(ColliderEntry& entry, bool sameParameters) {
    Collider& collider = *entry.collider;
    const PhysicMaterial* material = collider.sharedMaterial.get();
    Transform& frame = entry.body->rigidbody->transform();
    // A collider on the body's own object keeps its place in the body unless its scale changes.
    bool ownObject = &collider.transform() == &frame;
    Vec3 scale = ownObject ? frame.lossyScale() : Vec3(0.0f);
    if (ownObject && sameParameters && material == entry.material && scale == entry.scale) return;
    entry.scale = scale;
    // A collider on another object than the body's comes here at each refresh, since it may have
    // moved within the body. In the body's frame, moving the whole body changes nothing beyond
    // rounding, which kShapeTolerance absorbs.
    ColliderShape inBody = collider.worldShape().InFrame(frame.position(), frame.rotation());
    if (!inBody.NearlyEquals(entry.shapeInBody, kShapeTolerance) || material != entry.material) {
        if (!SameDimensions(inBody, entry.shapeInBody)) {
            retiredShapes.push_back(std::move(entry.shape));
            entry.shape = MakeShape(inBody);
        }
        // Replaced only past the tolerance or with a new material, so slow drift adds up against
        // the last accepted shape until it counts.
        entry.shapeInBody = inBody;
        entry.body->shapeDirty = true;
    }
    entry.material = material;
}

void PhysicsWorld::Impl::RefreshObject(ColliderEntry& entry, bool sameParameters) {
    Collider& collider = *entry.collider;
    const PhysicMaterial* material = collider.sharedMaterial.get();
    const Transform& transform = collider.transform();
    // The tests run cheapest first: the transform's change counter, then the world matrix, then
    // the resulting shape. A counter that rose without altering the matrix stops at the second; as
    // the count is stored before it, the next refresh stops at the first.
    if (sameParameters && material == entry.material && transform.worldChanges() == entry.transformChanges) return;
    entry.transformChanges = transform.worldChanges();
    const Mat4& matrix = transform.localToWorldMatrix();
    if (sameParameters && material == entry.material && matrix == entry.matrix) return;
    entry.matrix = matrix;
    if (material != entry.material) {
        entry.material = material;
        entry.object->setFriction(FrictionOf(material));
        entry.object->setRestitution(BouncinessOf(material));
    }
    ColliderShape shape = collider.ShapeFor(matrix);
    if (!shape.NearlyEquals(entry.worldShape, 0.0f)) PlaceObject(entry, shape);
}

void PhysicsWorld::Impl::RefreshBody(BodyEntry& entry) {
    bool reshaped = entry.shapeDirty;
    if (reshaped) RebuildBodyShape(entry);
    // An idle kinematic body only notes that its pose is out of date. The rigidbody's own flag is
    // read too, because entry.kinematic still holds the old value when the body has just been
    // switched to dynamic; such a body goes on to ApplySettings.
    if (entry.placed && Idle(entry) && entry.rigidbody->isKinematic) {
        entry.posePending = true;
        return;
    }
    ApplySettings(entry);
    Transform& transform = entry.rigidbody->transform();
    bool moved = transform.position() != entry.lastPosition || transform.rotation() != entry.lastRotation;
    if (!entry.placed || moved || reshaped || entry.posePending) {
        // Only a kinematic body that was already placed and kept up to date moves without a
        // teleport. The distance covered while idle must not turn into velocity, hence
        // posePending. ApplySettings has filled entry.kinematic, so it can be read here.
        PlaceBody(entry, !entry.placed || !*entry.kinematic || entry.posePending);
        UpdatePartShapes(entry);
    }
}

void PhysicsWorld::Impl::ApplySettings(BodyEntry& entry) {
    Rigidbody& rigidbody = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    // An entry whose kinematic is still empty differs from either bool, so the first call goes
    // through SetKinematic.
    if (entry.kinematic != rigidbody.isKinematic) SetKinematic(entry, rigidbody.isKinematic);
    if (!rigidbody.isKinematic && entry.mass != rigidbody.mass) {
        // Bullet takes mass zero as immovable, so a dynamic body gets at least 1e-6. The unit
        // inertia belongs to mass 1 and scales with the mass: 0.1 at mass 5 gives 0.5.
        entry.mass = std::max(rigidbody.mass, 1e-6f);
        body.setMassProps(entry.mass, entry.unitInertia * entry.mass);
        body.updateInertiaTensor();
    }
    // Gravity is set per body; the flag set in AddToWorld keeps Bullet from putting the world's
    // own gravity in its place.
    body.setGravity(rigidbody.useGravity ? ToBt(world.gravity_) : btVector3(0, 0, 0));
    RigidbodyConstraints frozen = rigidbody.constraints;
    auto factor = [&](RigidbodyConstraints flag) { return HasAll(frozen, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
    // Infinite angular drag locks all three axes, so that contacts cannot turn the body either;
    // drag alone would only clear the spin before the step.
    bool turning = !std::isinf(rigidbody.angularDrag);
    body.setAngularFactor(btVector3(turning ? factor(RigidbodyConstraints::FreezeRotationX) : 0.0f,
                                    turning ? factor(RigidbodyConstraints::FreezeRotationY) : 0.0f,
                                    turning ? factor(RigidbodyConstraints::FreezeRotationZ) : 0.0f));
    // A body has a single friction and restitution, taken from its first solid part; without parts
    // the defaults hold.
    const PhysicMaterial* material = entry.parts.empty() ? nullptr : entry.parts.front()->material;
    body.setFriction(FrictionOf(material));
    body.setRestitution(BouncinessOf(material));
    body.setRollingFriction(kRollingFriction);
    body.setSpinningFriction(kRollingFriction);
}

// Bullet sorts bodies by kind when they are added, so a body that changes kind goes out and in.
// A body made dynamic starts at rest.
void PhysicsWorld::Impl::SetKinematic(BodyEntry& entry, bool kinematic) {
    btRigidBody& body = *entry.body;
    // An entry not yet set counts as not formerly kinematic, so a new dynamic body keeps any
    // velocity it already has.
    bool wasKinematic = entry.kinematic.value_or(false);
    if (entry.inWorld) dynamics.removeRigidBody(&body);
    entry.inWorld = false;
    entry.kinematic = kinematic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // The flags go in before the mass: they may still hold the static bit that mass zero sets,
        // and a nonzero mass clears it. The activation state is forced because the plain setter
        // does not leave DISABLE_DEACTIVATION.
        body.setCollisionFlags(flags);
        entry.mass = std::max(entry.rigidbody->mass, 1e-6f);
        body.setMassProps(entry.mass, entry.unitInertia * entry.mass);
        body.forceActivationState(ACTIVE_TAG);
        if (wasKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    body.updateInertiaTensor();
    // With inWorld cleared above, this adds the body again under its new group, unless it is now
    // idle.
    UpdateMembership(entry);
}

// A kinematic body without a solid collider (a living guard's bone) touches nothing and drives
// nothing unless a joint in the world holds it. It stays out of Bullet's world, where thousands of
// them would crowd the tree every query walks, and its pose waits until it wakes.
bool PhysicsWorld::Impl::Idle(const BodyEntry& entry) {
    return entry.kinematic.value_or(false) && entry.parts.empty() && entry.heldByJoints == 0;
}

// Bodies whose settings are not yet applied wait outside.
void PhysicsWorld::Impl::UpdateMembership(BodyEntry& entry) {
    bool wanted = entry.kinematic.has_value() && !Idle(entry);
    if (wanted == entry.inWorld) return;
    if (wanted) {
        AddToWorld(entry);
        return;
    }
    dynamics.removeRigidBody(entry.body.get());
    entry.inWorld = false;
}

void PhysicsWorld::Impl::AddToWorld(BodyEntry& entry) {
    bool kinematic = entry.kinematic.value_or(false);
    int group = kinematic ? kKinematicGroup : kDynamicGroup;
    int mask = kinematic ? kDynamicGroup | kTriggerGroup : kAllGroups;
    uint32_t layers = 0;
    // Parts on layers 0 and 3 give 9; a body without parts gives 0.
    for (const ColliderEntry* part : entry.parts) layers |= 1u << part->layer;
    entry.body->setUserIndex(static_cast<int>(layers));
    entry.body->setFlags(entry.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    dynamics.addRigidBody(entry.body.get(), group, mask);
    entry.inWorld = true;
    // A kinematic body without a solid collider, there only for a joint, is left out of Bullet's
    // box updates and islands.
    if (kinematic) entry.body->forceActivationState(entry.parts.empty() ? DISABLE_SIMULATION : DISABLE_DEACTIVATION);
}

// The body's shape is a compound of its solid colliders around their common centre of mass
// (uniform density); a body with none has no extent and touches nothing.
void PhysicsWorld::Impl::RebuildBodyShape(BodyEntry& entry) {
    entry.shapeDirty = false;
    btTransform oldPrincipal = entry.principal;
    if (entry.shape) retiredShapes.push_back(std::move(entry.shape));
    int flags = entry.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (entry.parts.empty()) {
        entry.shape = std::make_unique<btEmptyShape>();
        entry.principal = btTransform::getIdentity();
        entry.unitInertia = btVector3(0.1f, 0.1f, 0.1f);
        entry.body->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        auto compound = std::make_unique<btCompoundShape>(entry.parts.size() > 4);
        std::vector<btScalar> masses;
        float totalVolume = 0.0f;
        for (ColliderEntry* part : entry.parts) totalVolume += Volume(part->shapeInBody);
        for (ColliderEntry* part : entry.parts) {
            compound->addChildShape(Pose(part->shapeInBody.center, part->shapeInBody.rotation), part->shape.get());
            // The shares add up to 1, which makes the resulting inertia that of mass 1. Volumes 3
            // and 1 give 0.75 and 0.25; if the total is zero, the parts share equally.
            float share = totalVolume > 0.0f ? Volume(part->shapeInBody) / totalVolume : 1.0f / entry.parts.size();
            masses.push_back(share);
        }
        compound->calculatePrincipalAxisTransform(masses.data(), entry.principal, entry.unitInertia);
        btTransform toPrincipal = entry.principal.inverse();
        // The children are re-expressed around the centre of mass, which Bullet takes as the
        // body's origin. With shares 0.75 at x = 0 and 0.25 at x = 2 and unturned axes, the centre
        // is 0.5 and the children land at -0.5 and 1.5. Bounds are recomputed once, after the
        // loop.
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
        entry.shape = std::move(compound);
        entry.body->setCollisionFlags(flags);
    }
    // The body goes out and in again, so that Bullet's pairs and bounds start from the new shape
    // and AddToWorld collects the parts' layers afresh.
    if (entry.inWorld) dynamics.removeRigidBody(entry.body.get());
    entry.inWorld = false;
    entry.body->setCollisionShape(entry.shape.get());
    if (!entry.kinematic.value_or(false)) {
        entry.body->setMassProps(entry.mass, entry.unitInertia * entry.mass);
        entry.body->updateInertiaTensor();
    }
    UpdateMembership(entry);
    // The Bullet body's pose and the joint frames depend on principal. When it shifts, both are
    // rewritten, or the object would jump by the difference. A body not yet placed gets its pose
    // from RefreshBody.
    if (!(oldPrincipal == entry.principal)) {
        UpdateJointFrames(entry);
        if (entry.placed) PlaceBody(entry, true);
    }
}

btTransform PhysicsWorld::Impl::TransformPose(const BodyEntry& entry) const {
    // Undoes the product in PlaceBody. With principal 0.5 along x and no rotation, a body at 3.5
    // gives a transform at 3.
    return entry.body->getWorldTransform() * entry.principal.inverse();
}

// A kinematic body keeps its last pose as the start of its move, so that Bullet gives it the
// velocity of the move and it pushes what it meets; anything else is placed outright.
void PhysicsWorld::Impl::PlaceBody(BodyEntry& entry, bool teleport) {
    Transform& transform = entry.rigidbody->transform();
    entry.lastPosition = transform.position();
    entry.lastRotation = transform.rotation();
    btTransform pose = Pose(entry.lastPosition, entry.lastRotation) * entry.principal;
    entry.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation pose and
    // its world pose: 0.1 over a step of 0.02 is a speed of 5. Making both equal gives none.
    if (teleport) entry.body->setInterpolationWorldTransform(pose);
    if (!entry.kinematic.value_or(false)) entry.body->activate(true);
    entry.placed = true;
    entry.posePending = false;
    // DISABLE_SIMULATION marks a kinematic body that is in the world only for a joint; its bounds
    // are not refreshed.
    bool idle = entry.body->getActivationState() == DISABLE_SIMULATION;
    if (entry.inWorld && !idle) dynamics.updateSingleAabb(entry.body.get());
}

void PhysicsWorld::Impl::UpdatePartShapes(BodyEntry& entry) {
    // Run this after PlaceBody or the simulation step, since the parts' world shapes are derived
    // from the Bullet body's pose, not from the colliders' transforms.
    btTransform pose = TransformPose(entry);
    Vec3 position = FromBt(pose.getOrigin());
    Quat rotation = FromBt(pose.getRotation());
    for (ColliderEntry* part : entry.parts) part->worldShape = part->shapeInBody.FromFrame(position, rotation);
}

}  // namespace hb
