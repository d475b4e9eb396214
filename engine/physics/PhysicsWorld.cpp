/*
 * Mirrors the scene's colliders, rigid bodies and joints in a Bullet dynamics world, steps it, and
 * answers ray and sphere queries. Scene objects register through Add, which only makes an entry;
 * Sync later builds or refreshes the Bullet side from transforms and fields. A step runs Sync,
 * drag and forces, the simulation, the write-back to transforms, and last the trigger callbacks.
 * Queries use Bullet's broadphase to find candidates, then test the shape stored in each entry.
 * The entries, the set of touching trigger pairs and the structureDirty flag are the state shared
 * by these paths.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace hb {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;

namespace {

constexpr float kShapeTolerance = 1e-4f;
constexpr float kDefaultFriction = 0.6f;
// Stands in for an infinite distance, so that the end point of a ray stays finite.
constexpr float kLongestRay = 1e5f;
// The largest margin a box gets; thin boxes get less, see MakeShape.
constexpr float kBoxMargin = 0.04f;
constexpr float kDegrees = 0.017453292f;
// A slight resistance to rolling and spinning, without which thin capsules lying on the floor (a
// ragdoll's forearms) rock for ever instead of coming to rest.
constexpr float kRollingFriction = 0.01f;

// Bullet lets two objects meet only if each one's mask holds the other's group, so leaving a group
// out on one side is enough to keep the pair apart.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

// Gives b the centre and rotation of a before comparing, so that only kind and size can differ.
// Callers use it to keep a Bullet shape when a collider has merely moved.
bool SameDimensions(const ColliderShape& a, const ColliderShape& b) {
    ColliderShape placed = b;
    placed.center = a.center;
    placed.rotation = a.rotation;
    return a.NearlyEquals(placed, kShapeTolerance);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
            float smallest = std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
            // The margin is taken from inside the box, so it must stay below the smallest half
            // extent. With half extents 0.5, 0.01, 0.5 the margin is 0.005, since 0.04 would be
            // thicker than the box itself.
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ColliderShape::Kind::Capsule: {
            // Bullet wants the distance between the centres of the two caps, not the full length:
            // halfSegment 0.5 with radius 0.5 gives height 1 for a capsule 2 long.
            float height = shape.halfSegment * 2.0f;
            if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(shape.radius, height);
            if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(shape.radius, height);
            return std::make_unique<btCapsuleShape>(shape.radius, height);
        }
    }
    return nullptr;
}

// Used for the share of a body's mass each part carries, so the ratios between shapes matter
// rather than the unit. A capsule is a sphere plus a cylinder: radius 0.5 and halfSegment 0.5 give
// about 0.524 + 0.785 = 1.309.
float Volume(const ColliderShape& shape) {
    constexpr float kPi = 3.14159265f;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * kPi * shape.radius * shape.radius * shape.radius;
        case ColliderShape::Kind::Capsule:
            return kPi * shape.radius * shape.radius * (4.0f / 3.0f * shape.radius + 2.0f * shape.halfSegment);
    }
    return 0.0f;
}

float FrictionOf(const PhysicMaterial* material) { return material ? material->dynamicFriction : kDefaultFriction; }
float BouncinessOf(const PhysicMaterial* material) { return material ? material->bounciness : 0.0f; }

// Scales a velocity by the common engine drag rule, max(0, 1 - drag * step); infinity stops it.
btVector3 Dragged(const btVector3& velocity, float drag, float step) {
    // Drag 2 over a step of 0.02 keeps 0.96 of the velocity. Without the floor at 0, a drag times
    // step above 1 would turn the velocity round.
    return velocity * std::max(0.0f, 1.0f - drag * step);
}

// Expects a unit axis. The helper vector is chosen by the axis's x part so that the two are not
// nearly parallel, where the cross product would shrink towards zero and could not be normalised.
Vec3 AnyPerpendicular(const Vec3& axis) {
    Vec3 other = std::abs(axis.x) < 0.9f ? kRight : kUp;
    return glm::normalize(glm::cross(axis, other));
}

// A frame whose first column is `first` and second as close to `second` as possible.
btMatrix3x3 Basis(const Vec3& first, const Vec3& second) {
    Vec3 x = glm::normalize(first);
    // Takes away the part of `second` that lies along x: first (1,0,0) and second (1,1,0) leave y
    // = (0,1,0). When the two are parallel nothing usable is left, and any perpendicular does.
    Vec3 y = second - x * glm::dot(x, second);
    y = glm::dot(y, y) > 1e-8f ? glm::normalize(y) : AnyPerpendicular(x);
    Vec3 z = glm::cross(x, y);
    // btMatrix3x3 takes its numbers row by row, so the axes, which are the columns, are spelled
    // across.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// The same kind of frame as Basis but with the given axis in the third column; where x and y point
// around it is arbitrary.
btMatrix3x3 HingeBasis(const Vec3& axis) {
    Vec3 z = glm::normalize(axis);
    Vec3 x = AnyPerpendicular(z);
    Vec3 y = glm::cross(z, x);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Keeps the world's own narrow phase away from trigger volumes: they are judged with a pair test
// per candidate after each step instead. (Overriding the dispatcher's needsCollision would do it
// too, but some of Bullet's pair algorithms ask that same question and then skip the pair test.)
void SkipTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Only the contact work is skipped. The pair stays in the broadphase's cache, so a trigger's
    // list of overlapping objects still fills for CollectTouching.
    if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
        b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

struct PhysicsWorld::Impl {
    struct BodyEntry;
    struct ColliderEntry;

    // What a Bullet object stands for: one collider, or a body and its solid colliders.
    struct Owner {
        // One of the two is set, by the Add that makes the entry. Bullet's user pointer leads
        // here, so an entry must keep its address while its object exists; the entries are held by
        // unique_ptr for that reason as well.
        BodyEntry* body = nullptr;
        ColliderEntry* collider = nullptr;
    };

    // None means registered but not in Bullet: the state of a new entry, and of one detached until
    // the next ResolveStructure gives it a home.
    enum class Role { None, Static, Trigger, BodyPart };

    struct ColliderEntry {
        Collider* collider = nullptr;
        // Rises with each Add and is not reused, so a pair key cannot come to mean a later
        // collider that happens to get the same address. It also tells which of two triggers is
        // older.
        uint64_t serial = 0;
        Owner owner;
        Role role = Role::None;
        // Set for triggers under a body too, where it decides which pairs count; only a BodyPart
        // is also listed in the body's parts.
        BodyEntry* body = nullptr;
        std::unique_ptr<btCollisionObject> object;  // static solids and triggers
        std::unique_ptr<btCollisionShape> shape;
        // Ray and sphere queries test this shape, not Bullet's, so it must be updated whenever the
        // Bullet object moves.
        ColliderShape worldShape;    // where the world holds it
        ColliderShape shapeInBody;   // body parts: in the body's transform frame
        // Kept to be compared with the current parent, not to be followed.
        Transform* parent = nullptr;
        bool trigger = false;
        // What the shapes were last made from, to skip the work when nothing changed.
        std::array<float, 8> parameters{};
        Mat4 matrix{0.0f};
        // Used only by a part on the body's own object; zero for the others.
        Vec3 scale{0.0f};
        const PhysicMaterial* material = nullptr;
    };

    struct BodyEntry {
        Rigidbody* rigidbody = nullptr;
        Owner owner;
        std::unique_ptr<btRigidBody> body;
        // A compound whose children point at the shapes owned by the parts, or an empty shape
        // while there are none.
        std::unique_ptr<btCollisionShape> shape;
        std::vector<ColliderEntry*> parts;
        // The centre of mass frame, seen from the body's transform. Bullet's pose is the
        // transform's pose times this, as PlaceBody sets it and TransformPose undoes it.
        btTransform principal = btTransform::getIdentity();
        // The inertia for a mass of 1, so that a change of mass needs only a multiplication.
        btVector3 unitInertia{0.1f, 0.1f, 0.1f};
        bool shapeDirty = true;
        bool placed = false;
        bool inWorld = false;
        // Empty until the first ApplySettings, so that the first comparison differs whichever way
        // isKinematic is set, and SetKinematic runs and puts the body into the world.
        std::optional<bool> kinematic;
        float mass = 0.0f;
        // The pose on which the transform and the world last agreed. A transform that differs from
        // it has been moved by something other than the simulation.
        Vec3 lastPosition{0.0f};
        Quat lastRotation = kIdentity;
        // Waits for the next step; a later request before then replaces it.
        std::optional<Vec3> movePosition;
        std::optional<Quat> moveRotation;
        // Summed by ApplyAcceleration and cleared once ApplyDragAndForces has turned it into
        // velocity.
        Vec3 linearAcceleration{0.0f};
        Vec3 angularAcceleration{0.0f};
        // The number of ancestors of the body's transform: 0 at the root of the scene.
        int depth = 0;
    };

    struct JointEntry {
        Joint* joint = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
        // Null while there is no constraint, so test the constraint before following it.
        BodyEntry* a = nullptr;
        BodyEntry* b = nullptr;  // null: the world
        btTransform frameInA;    // in each body's transform frame (before the centre of mass shift)
        btTransform frameInB;
        // Keeps a missing Rigidbody from being logged again at each Sync, as BuildJoints tries
        // again every time.
        bool reported = false;
    };

    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Pair {
        // Held through Ref since callbacks run while events wait; Deliver passes over a pair in
        // which either one gives null.
        Ref<Collider> first;
        Ref<Collider> second;
    };
    struct TriggerEvent {
        bool enter;
        Pair pair;
        PairKey key;
    };

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // Membership.
    ColliderEntry& Entry(const Collider& collider) const { return *static_cast<ColliderEntry*>(collider.entry_); }
    BodyEntry& Entry(const Rigidbody& body) const { return *static_cast<BodyEntry*>(body.entry_); }
    // Gives null both for no body and for one that has been removed from the world, so colliders
    // under a disabled Rigidbody are homed as if it were not there.
    static BodyEntry* EntryOf(Rigidbody* body) { return body ? static_cast<BodyEntry*>(body->entry_) : nullptr; }
    void RemoveCollider(Collider& collider, bool notify);
    void RemoveBody(Rigidbody& body);
    ColliderEntry* Find(uint64_t serial) const;
    void RemoveJoint(Joint& joint);
    void DropConstraint(JointEntry& joint);

    // Keeping the world in step with the scene.
    void Sync(bool applyMoves);
    void ApplyMoves();
    void DetectStructureChanges();
    void ResolveStructure();
    void Detach(ColliderEntry& entry);
    void Attach(ColliderEntry& entry, Role role, BodyEntry* body);
    void PlaceObject(ColliderEntry& entry, const ColliderShape& shape);
    void RefreshCollider(ColliderEntry& entry);
    void RefreshPart(ColliderEntry& entry, bool sameParameters);
    void RefreshObject(ColliderEntry& entry, bool sameParameters);
    void RefreshBody(BodyEntry& entry);
    void ApplySettings(BodyEntry& entry);
    void SetKinematic(BodyEntry& entry, bool kinematic);
    void AddToWorld(BodyEntry& entry);
    void RebuildBodyShape(BodyEntry& entry);
    void PlaceBody(BodyEntry& entry, bool teleport);
    void UpdatePartShapes(BodyEntry& entry);
    void BuildJoints();
    bool BuildJoint(JointEntry& entry);
    void UpdateJointFrames(BodyEntry& body);
    btTransform TransformPose(const BodyEntry& entry) const;

    // The step.
    void Step(float seconds);
    void ApplyDragAndForces(float seconds);
    void WriteBack();
    void JudgeTriggers();
    void CollectTouching(ColliderEntry& trigger, std::set<PairKey>& touching);
    bool Eligible(const ColliderEntry& trigger, const ColliderEntry& other) const;
    bool Unheard(const ColliderEntry& entry) const;
    void Deliver(const std::vector<TriggerEvent>& events);
    void DeliverOne(bool enter, Collider& a, Collider& b);

    // Queries.
    template <class Visit>
    void ForEachCollider(const btCollisionObject* object, Visit&& visit) const;
    bool Passes(const ColliderEntry& entry, LayerMask mask, QueryTriggerInteraction triggers) const;
    template <class OnHit>
    void CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers, OnHit&& onHit);
    template <class OnOverlap>
    void OverlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                       OnOverlap&& onOverlap);
    void EnsureCurrent() {
        // Only a pending change of structure is caught up with before a query, not moved
        // transforms in general. Moves queued for the step stay queued.
        if (structureDirty) Sync(false);
    }

    PhysicsWorld& world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    btSequentialImpulseConstraintSolver solver;
    // Built from the four parts it points to, so it must be declared after them. The entries below
    // are destroyed before it, which is why the destructor takes them out of the world by hand.
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::vector<BodyEntry*> bodiesByDepth;
    // Shapes that have been replaced but may still be pointed to by a Bullet object or a compound.
    // Clear it only once the bodies concerned have been rebuilt or destroyed.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    // The trigger pairs touching at the last judging, keyed by the smaller serial and then the
    // larger. An enter or exit is a difference between this and the new set.
    std::map<PairKey, Pair> pairs;
    uint64_t nextSerial = 1;
    bool structureDirty = false;
};

// Runs while PhysicsWorld is being constructed and reads its gravity_, which must therefore be
// initialised before impl_.
PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : world(owner) {
    // Without this callback Bullet does not fill the overlap lists of ghost objects, and no
    // trigger would find anything.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    dispatcher.setNearCallback(SkipTriggers);
    dynamics.setGravity(ToBt(owner.gravity_));
    // Static colliders are refreshed by hand when they move; the rest keep their boxes current.
    dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Joints go first, since removing a constraint touches the bodies it links. Clearing world_
    // makes a later Remove or Forget from an object that outlives this world do nothing.
    for (auto& joint : joints) {
        DropConstraint(*joint);
        joint->joint->world_ = nullptr;
    }
    for (auto& entry : colliders) {
        if (entry->object) dynamics.removeCollisionObject(entry->object.get());
        entry->collider->world_ = nullptr;
    }
    for (auto& entry : bodies) {
        if (entry->inWorld) dynamics.removeRigidBody(entry->body.get());
        entry->rigidbody->world_ = nullptr;
    }
}

// --- Membership -------------------------------------------------------------------------------

void PhysicsWorld::Impl::RemoveCollider(Collider& collider, bool notify) {
    ColliderEntry& entry = Entry(collider);
    // The pairs end now but their callbacks wait until the collider is wholly gone, as a callback
    // may add or remove other colliders.
    std::vector<TriggerEvent> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.first == entry.serial || it->first.second == entry.serial) {
            exits.push_back({false, it->second, it->first});
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Read before Detach, which resets the role.
    BodyEntry* body = entry.role == Role::BodyPart ? entry.body : nullptr;
    Detach(entry);
    // Done at once rather than at the next Sync: the body's compound still points at the shape
    // just retired, and that shape is freed a few lines down.
    if (body) RebuildBodyShape(*body);
    collider.world_ = nullptr;
    collider.entry_ = nullptr;
    std::erase_if(colliders, [&](const auto& candidate) { return candidate.get() == &entry; });
    retiredShapes.clear();
    if (notify) Deliver(exits);
}

// The body's colliders become static at the next step; pairs that needed the body end at once.
void PhysicsWorld::Impl::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry& entry = Entry(rigidbody);
    // Only the constraint goes; the joint's entry stays, so BuildJoints can make it anew when the
    // body comes back.
    for (auto& joint : joints)
        if (joint->a == &entry || joint->b == &entry) DropConstraint(*joint);
    std::set<uint64_t> orphans;
    for (auto& collider : colliders) {
        if (collider->body != &entry) continue;
        Detach(*collider);
        collider->body = nullptr;
        orphans.insert(collider->serial);
    }
    std::vector<TriggerEvent> exits;
    for (auto it = pairs.begin(); it != pairs.end();) {
        auto [first, second] = it->first;
        bool touched = orphans.count(first) || orphans.count(second);
        // A pair needs a body on at least one side. If the other collider has a body of its own
        // the pair is kept, and the next judging decides. Find gives an entry here because a
        // collider that leaves takes its pairs with it.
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
    std::erase_if(bodies, [&](const auto& candidate) { return candidate.get() == &entry; });
    // Safe for the pointers only in this order: the compound that referred to the parts' shapes
    // went with the body's entry just above.
    retiredShapes.clear();
    structureDirty = true;
    Deliver(exits);
}

PhysicsWorld::Impl::ColliderEntry* PhysicsWorld::Impl::Find(uint64_t serial) const {
    for (const auto& entry : colliders)
        if (entry->serial == serial) return entry.get();
    return nullptr;
}

void PhysicsWorld::Impl::RemoveJoint(Joint& joint) {
    auto* entry = static_cast<JointEntry*>(joint.entry_);
    DropConstraint(*entry);
    joint.world_ = nullptr;
    joint.entry_ = nullptr;
    std::erase_if(joints, [&](const auto& candidate) { return candidate.get() == entry; });
}

void PhysicsWorld::Impl::DropConstraint(JointEntry& joint) {
    if (joint.constraint) dynamics.removeConstraint(joint.constraint.get());
    joint.constraint.reset();
    joint.a = nullptr;
    joint.b = nullptr;
}

// --- Keeping the world in step with the scene --------------------------------------------------

void PhysicsWorld::Impl::Sync(bool applyMoves) {
    // The order matters. Queued moves change transforms, which the refreshes then read; structure
    // is settled before any entry is refreshed, since a refresh relies on its role; colliders come
    // before bodies, because a changed part marks its body for rebuilding.
    if (applyMoves) ApplyMoves();
    DetectStructureChanges();
    if (structureDirty) ResolveStructure();
    // Triggers are left out: they are refreshed after the simulation, or by SyncTransforms, when
    // the bodies they hang on have reached their final poses.
    for (auto& entry : colliders)
        if (entry->role != Role::Trigger) RefreshCollider(*entry);
    for (BodyEntry* entry : bodiesByDepth) RefreshBody(*entry);
    // By now the bodies have been rebuilt and nothing points at the old shapes. Joints follow, as
    // they need bodies that are already in the world.
    retiredShapes.clear();
    BuildJoints();
}

// Writes the requests to the transforms only. RefreshBody then sees a moved transform and, for a
// kinematic body, lets Bullet derive a velocity from the move.
void PhysicsWorld::Impl::ApplyMoves() {
    for (auto& entry : bodies) {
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

// Parents and trigger flags are watched rather than announced: a changed one re-homes colliders.
void PhysicsWorld::Impl::DetectStructureChanges() {
    for (auto& entry : colliders) {
        if (entry->parent != entry->collider->transform().parent() || entry->trigger != entry->collider->isTrigger) {
            structureDirty = true;
            return;
        }
    }
}

void PhysicsWorld::Impl::ResolveStructure() {
    structureDirty = false;
    for (auto& entry : colliders) {
        Collider& collider = *entry->collider;
        BodyEntry* body = EntryOf(collider.attachedRigidbody());
        Role role = collider.isTrigger ? Role::Trigger : body ? Role::BodyPart : Role::Static;
        entry->parent = collider.transform().parent();
        entry->trigger = collider.isTrigger;
        // An entry whose role and body are unchanged keeps its Bullet object, and so its place in
        // the broadphase.
        if (role == entry->role && body == entry->body) continue;
        Detach(*entry);
        Attach(*entry, role, body);
    }
    bodiesByDepth.clear();
    for (auto& entry : bodies) {
        entry->depth = 0;
        // Worked out again on each change of structure: a body under two parents gets depth 2 and
        // is handled after bodies at 0 and 1.
        for (Transform* t = entry->rigidbody->transform().parent(); t; t = t->parent()) ++entry->depth;
        bodiesByDepth.push_back(entry.get());
    }
    // Parents write their poses before their children, so that children land where they belong.
    std::stable_sort(bodiesByDepth.begin(), bodiesByDepth.end(),
                     [](const BodyEntry* a, const BodyEntry* b) { return a->depth < b->depth; });
}

// Takes a collider out of Bullet but leaves its entry registered. The object leaves the world
// before it is destroyed, while the shape is only retired, as a body's compound may still use it.
void PhysicsWorld::Impl::Detach(ColliderEntry& entry) {
    if (entry.object) dynamics.removeCollisionObject(entry.object.get());
    entry.object.reset();
    if (entry.role == Role::BodyPart && entry.body) {
        std::erase(entry.body->parts, &entry);
        entry.body->shapeDirty = true;
    }
    if (entry.shape) retiredShapes.push_back(std::move(entry.shape));
    entry.role = Role::None;
}

// Expects a detached entry, and builds its Bullet side from the collider as it stands now,
// recording what it was built from so that the refreshes can tell when something changed.
void PhysicsWorld::Impl::Attach(ColliderEntry& entry, Role role, BodyEntry* body) {
    entry.role = role;
    entry.body = body;
    entry.material = entry.collider->sharedMaterial.get();
    ColliderShape shape = entry.collider->worldShape();
    entry.shape = MakeShape(shape);
    entry.worldShape = shape;
    entry.parameters = entry.collider->ShapeParameters();
    entry.matrix = entry.collider->transform().localToWorldMatrix();
    // A body part has no Bullet object of its own. Its shape becomes a child of the body's
    // compound when RebuildBodyShape runs, prompted by the dirty flag.
    if (role == Role::BodyPart) {
        body->parts.push_back(&entry);
        body->shapeDirty = true;
        Transform& frame = body->rigidbody->transform();
        entry.shapeInBody = shape.InFrame(frame.position(), frame.rotation());
        entry.scale = &entry.collider->transform() == &frame ? frame.lossyScale() : Vec3(0.0f);
        return;
    }
    if (role == Role::Trigger) {
        // A ghost object keeps a list of what its box overlaps, and the flag stops it from pushing
        // anything.
        entry.object = std::make_unique<btGhostObject>();
        entry.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        entry.object->setFriction(FrictionOf(entry.material));
        entry.object->setRestitution(BouncinessOf(entry.material));
    }
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(&entry.owner);
    // The object stands at the collider's centre, not at the transform's position, because the
    // Bullet shapes are built around their own origin.
    entry.object->setWorldTransform(Pose(shape.center, shape.rotation));
    if (role == Role::Static) {
        // The static group is missing from this mask, so static colliders are not paired with each
        // other.
        dynamics.addCollisionObject(entry.object.get(), kStaticGroup, kDynamicGroup | kKinematicGroup | kTriggerGroup);
    } else {
        // A trigger without a body meets only bodies and other triggers.
        int mask = body ? kAllGroups : kDynamicGroup | kKinematicGroup | kTriggerGroup;
        dynamics.addCollisionObject(entry.object.get(), kTriggerGroup, mask);
    }
    // Bullet pads boxes by the contact threshold only when it updates them; queries that graze a
    // face rely on the padding. Asleep, the object is left alone by the world's own updates: it
    // is updated here whenever it moves.
    dynamics.updateSingleAabb(entry.object.get());
    entry.object->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::PlaceObject(ColliderEntry& entry, const ColliderShape& shape) {
    // A pure move keeps the Bullet shape. When the size changes, the old shape is retired and the
    // object is given the new one before the old is freed.
    if (!SameDimensions(shape, entry.worldShape)) {
        retiredShapes.push_back(std::move(entry.shape));
        entry.shape = MakeShape(shape);
        entry.object->setCollisionShape(entry.shape.get());
    }
    entry.object->setWorldTransform(Pose(shape.center, shape.rotation));
    dynamics.updateSingleAabb(entry.object.get());
    entry.worldShape = shape;
}

void PhysicsWorld::Impl::RefreshCollider(ColliderEntry& entry) {
    std::array<float, 8> parameters = entry.collider->ShapeParameters();
    bool sameParameters = parameters == entry.parameters;
    // Stored before the branch, so that a return early in either refresh still leaves the latest
    // values for the next comparison.
    entry.parameters = parameters;
    if (entry.role == Role::BodyPart) RefreshPart(entry, sameParameters);
    else RefreshObject(entry, sameParameters);
}

// Keeps a part's place in its body current. Parts on child objects are recomputed at each Sync,
// since any transform between them and the body may have changed.
void PhysicsWorld::Impl::RefreshPart(ColliderEntry& entry, bool sameParameters) {
    Collider& collider = *entry.collider;
    const PhysicMaterial* material = collider.sharedMaterial.get();
    Transform& frame = entry.body->rigidbody->transform();
    // A collider on the body's own object keeps its place in the body unless its scale changes.
    bool ownObject = &collider.transform() == &frame;
    Vec3 scale = ownObject ? frame.lossyScale() : Vec3(0.0f);
    if (ownObject && sameParameters && material == entry.material && scale == entry.scale) return;
    entry.scale = scale;
    ColliderShape inBody = collider.worldShape().InFrame(frame.position(), frame.rotation());
    // Working out the place from world poses brings rounding noise, which would otherwise rebuild
    // the body at nearly every step. The comparison is with the last accepted shape, so slow drift
    // adds up and is taken over once it passes the tolerance.
    if (!inBody.NearlyEquals(entry.shapeInBody, kShapeTolerance) || material != entry.material) {
        if (!SameDimensions(inBody, entry.shapeInBody)) {
            retiredShapes.push_back(std::move(entry.shape));
            entry.shape = MakeShape(inBody);
        }
        entry.shapeInBody = inBody;
        entry.body->shapeDirty = true;
    }
    entry.material = material;
}

// Serves static solids and triggers, which own a Bullet object. With the same matrix, parameters
// and material it costs only the comparisons.
void PhysicsWorld::Impl::RefreshObject(ColliderEntry& entry, bool sameParameters) {
    Collider& collider = *entry.collider;
    const PhysicMaterial* material = collider.sharedMaterial.get();
    const Mat4& matrix = collider.transform().localToWorldMatrix();
    if (sameParameters && material == entry.material && matrix == entry.matrix) return;
    entry.matrix = matrix;
    if (material != entry.material) {
        entry.material = material;
        entry.object->setFriction(FrictionOf(material));
        entry.object->setRestitution(BouncinessOf(material));
    }
    ColliderShape shape = collider.ShapeFor(matrix);
    // The tolerance is zero because moving one object is cheap and rebuilds no body, so even the
    // smallest change goes through.
    if (!shape.NearlyEquals(entry.worldShape, 0.0f)) PlaceObject(entry, shape);
}

void PhysicsWorld::Impl::RefreshBody(BodyEntry& entry) {
    // Remembered first, since RebuildBodyShape clears the flag. The rebuild comes before
    // ApplySettings, which needs the new inertia and the list of parts.
    bool reshaped = entry.shapeDirty;
    if (reshaped) RebuildBodyShape(entry);
    ApplySettings(entry);
    Transform& transform = entry.rigidbody->transform();
    // Compared exactly: WriteBack stores what the transform reads back, so a body moved only by
    // the simulation does not count as moved here.
    bool moved = transform.position() != entry.lastPosition || transform.rotation() != entry.lastRotation;
    if (!entry.placed || moved || reshaped) {
        // A kinematic body that has been placed before is moved rather than teleported. Reading
        // kinematic is sound because ApplySettings has just filled it.
        PlaceBody(entry, !entry.placed || !*entry.kinematic);
        UpdatePartShapes(entry);
    }
}

// Copies the Rigidbody's plain fields to Bullet at each Sync, so scripts may change them without
// telling the world; the change takes hold at the next one.
void PhysicsWorld::Impl::ApplySettings(BodyEntry& entry) {
    Rigidbody& rigidbody = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    if (entry.kinematic != rigidbody.isKinematic) SetKinematic(entry, rigidbody.isKinematic);
    if (!rigidbody.isKinematic && entry.mass != rigidbody.mass) {
        // Bullet treats a mass of 0 as a body that cannot move, so a dynamic body keeps at least a
        // tiny one.
        entry.mass = std::max(rigidbody.mass, 1e-6f);
        body.setMassProps(entry.mass, entry.unitInertia * entry.mass);
        body.updateInertiaTensor();
    }
    body.setGravity(rigidbody.useGravity ? ToBt(world.gravity_) : btVector3(0, 0, 0));
    RigidbodyConstraints frozen = rigidbody.constraints;
    // A factor of 0 stops forces and contacts from acting along a frozen axis; 1 leaves it free.
    auto factor = [&](RigidbodyConstraints flag) { return HasAll(frozen, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
    // Infinite angular drag means no turning at all. Zeroing the factors also keeps contacts from
    // starting a spin within the step, before drag is next applied.
    bool turning = !std::isinf(rigidbody.angularDrag);
    body.setAngularFactor(btVector3(turning ? factor(RigidbodyConstraints::FreezeRotationX) : 0.0f,
                                    turning ? factor(RigidbodyConstraints::FreezeRotationY) : 0.0f,
                                    turning ? factor(RigidbodyConstraints::FreezeRotationZ) : 0.0f));
    // A Bullet body has a single friction and bounciness, so the first part's material speaks for
    // the whole compound.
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
    // On the first call kinematic is still empty, which counts as not having been kinematic, so
    // the starting velocity given by Add survives.
    bool wasKinematic = entry.kinematic.value_or(false);
    if (entry.inWorld) dynamics.removeRigidBody(&body);
    entry.inWorld = false;
    entry.kinematic = kinematic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Keeps a kinematic body from falling asleep while it stands still.
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        entry.mass = std::max(entry.rigidbody->mass, 1e-6f);
        body.setMassProps(entry.mass, entry.unitInertia * entry.mass);
        // The forced form is needed to leave DISABLE_DEACTIVATION, which setActivationState does
        // not overwrite.
        body.forceActivationState(ACTIVE_TAG);
        if (wasKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    body.updateInertiaTensor();
    AddToWorld(entry);
}

void PhysicsWorld::Impl::AddToWorld(BodyEntry& entry) {
    bool kinematic = entry.kinematic.value_or(false);
    int group = kinematic ? kKinematicGroup : kDynamicGroup;
    // A kinematic body is not moved by contacts, so pairs with static or other kinematic objects
    // would have no effect and are left out.
    int mask = kinematic ? kDynamicGroup | kTriggerGroup : kAllGroups;
    // Without this flag addRigidBody gives the body the world's gravity, undoing useGravity =
    // false. ApplySettings and SetGravity set it for each body instead.
    entry.body->setFlags(entry.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    dynamics.addRigidBody(entry.body.get(), group, mask);
    entry.inWorld = true;
}

// The body's shape is a compound of its solid colliders around their common centre of mass
// (uniform density); a body with none has no extent and touches nothing.
void PhysicsWorld::Impl::RebuildBodyShape(BodyEntry& entry) {
    entry.shapeDirty = false;
    // Kept to see whether the centre of mass frame moves, since joint frames and the Bullet pose
    // are both expressed through it.
    btTransform oldPrincipal = entry.principal;
    if (entry.shape) retiredShapes.push_back(std::move(entry.shape));
    int flags = entry.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (entry.parts.empty()) {
        entry.shape = std::make_unique<btEmptyShape>();
        entry.principal = btTransform::getIdentity();
        entry.unitInertia = btVector3(0.1f, 0.1f, 0.1f);
        // A body without solid colliders still moves and falls, but makes no contact response. The
        // flag is cleared again once it gets a part.
        entry.body->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        // The argument turns on Bullet's tree over the children, used here from five parts up.
        auto compound = std::make_unique<btCompoundShape>(entry.parts.size() > 4);
        std::vector<btScalar> masses;
        float totalVolume = 0.0f;
        for (ColliderEntry* part : entry.parts) totalVolume += Volume(part->shapeInBody);
        for (ColliderEntry* part : entry.parts) {
            // Children are added in the order of parts, so child i is parts[i]. CollectTouching
            // relies on this to turn a child index back into a collider.
            compound->addChildShape(Pose(part->shapeInBody.center, part->shapeInBody.rotation), part->shape.get());
            // The shares add up to 1: volumes 1 and 3 give 0.25 and 0.75, so the resulting inertia
            // is for a mass of 1. If every volume is 0 the parts share equally, which avoids
            // dividing by zero.
            float share = totalVolume > 0.0f ? Volume(part->shapeInBody) / totalVolume : 1.0f / entry.parts.size();
            masses.push_back(share);
        }
        compound->calculatePrincipalAxisTransform(masses.data(), entry.principal, entry.unitInertia);
        // Bullet turns a body about its shape's origin and keeps only a diagonal inertia, so the
        // children are restated in the principal frame. The bounds are recomputed once after the
        // loop rather than for each child.
        btTransform toPrincipal = entry.principal.inverse();
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
        entry.shape = std::move(compound);
        entry.body->setCollisionFlags(flags);
    }
    bool inWorld = entry.inWorld;
    // Leaving the world drops the cached pairs, whose contact data was made for the old shape; the
    // body is added again with the new one.
    if (inWorld) dynamics.removeRigidBody(entry.body.get());
    entry.inWorld = false;
    entry.body->setCollisionShape(entry.shape.get());
    if (!entry.kinematic.value_or(false)) {
        entry.body->setMassProps(entry.mass, entry.unitInertia * entry.mass);
        entry.body->updateInertiaTensor();
    }
    if (inWorld) AddToWorld(entry);
    // RemoveCollider reaches this without going through RefreshBody, so the pose has to be
    // corrected here for the transform to stay where it is.
    if (!(oldPrincipal == entry.principal)) {
        UpdateJointFrames(entry);
        if (entry.placed) PlaceBody(entry, true);
    }
}

// Undoes the centre of mass shift of PlaceBody. Without rotation, a principal frame 0.5 above the
// transform and a Bullet origin at height 2 give a transform at height 1.5.
btTransform PhysicsWorld::Impl::TransformPose(const BodyEntry& entry) const {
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
    if (teleport) entry.body->setInterpolationWorldTransform(pose);
    // A sleeping body that is moved must wake, or it could hang where it was put.
    if (!entry.kinematic.value_or(false)) entry.body->activate(true);
    entry.placed = true;
    if (entry.inWorld) dynamics.updateSingleAabb(entry.body.get());
}

// Brings the shapes that queries test to the body's current Bullet pose. Call it after each change
// of that pose, or queries go on seeing the old place.
void PhysicsWorld::Impl::UpdatePartShapes(BodyEntry& entry) {
    btTransform pose = TransformPose(entry);
    Vec3 position = FromBt(pose.getOrigin());
    Quat rotation = FromBt(pose.getRotation());
    for (ColliderEntry* part : entry.parts) part->worldShape = part->shapeInBody.FromFrame(position, rotation);
}

// Tries every unbuilt joint again, so a joint may be added before its bodies are in the world.
void PhysicsWorld::Impl::BuildJoints() {
    for (auto& entry : joints)
        if (!entry->constraint && entry->joint->isActiveAndEnabled()) BuildJoint(*entry);
}

bool PhysicsWorld::Impl::BuildJoint(JointEntry& entry) {
    Joint& joint = *entry.joint;
    BodyEntry* a = EntryOf(joint.GetComponent<Rigidbody>());
    BodyEntry* b = EntryOf(joint.connectedBody.get());
    // A named connected body must be in the world too; until then the joint waits rather than
    // being tied to the world. Only a missing body on the joint's own object is an error.
    if (!a || !a->inWorld || (joint.connectedBody && (!b || !b->inWorld))) {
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
    // One frame in world space is expressed in both bodies, so the pose at the time of building is
    // the joint's rest pose, from which its limits are measured.
    btTransform world(basis, ToBt(anchor));
    auto frameIn = [](Transform& t) { return Pose(t.position(), t.rotation()).inverse(); };
    entry.a = a;
    entry.b = b;
    entry.frameInA = frameIn(a->rigidbody->transform()) * world;
    entry.frameInB = b ? frameIn(b->rigidbody->transform()) * world : world;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    // The constraint works from Bullet's origins, the centres of mass, while the stored frames are
    // relative to the transforms; this converts one to the other.
    btTransform frameA = a->principal.inverse() * entry.frameInA;
    btTransform frameB = b ? b->principal.inverse() * entry.frameInB : entry.frameInB;
    if (character) {
        // The twist range need not be centred on the rest pose: turn A's frame to its middle.
        float middle = (character->lowTwistLimit + character->highTwistLimit) * 0.5f * kDegrees;
        // Bullet's twist range is symmetric. Limits of -20 and 70 become a middle of 25 and a span
        // of 45 degrees to each side.
        float span = std::abs(character->highTwistLimit - character->lowTwistLimit) * 0.5f * kDegrees;
        btTransform twist(btQuaternion(btVector3(1, 0, 0), middle));
        // The turned frame is stored as well, so that UpdateJointFrames keeps the offset when the
        // centre of mass changes.
        entry.frameInA = entry.frameInA * twist;
        frameA = frameA * twist;
        auto cone = std::make_unique<btConeTwistConstraint>(*a->body, bodyB, frameA, frameB);
        // Bullet's first span is about the frame's Z axis and the second about Y, which Basis made
        // from the swing axis; hence swing2 comes before swing1.
        cone->setLimit(character->swing2Limit * kDegrees, character->swing1Limit * kDegrees, span);
        entry.constraint = std::move(cone);
    } else {
        auto* hinge = dynamic_cast<HingeJoint*>(&joint);
        auto made = std::make_unique<btHingeConstraint>(*a->body, bodyB, frameA, frameB);
        // Without limits the hinge turns freely, as does any joint that is neither a
        // CharacterJoint nor a HingeJoint.
        if (hinge && hinge->useLimits) made->setLimit(hinge->minLimit * kDegrees, hinge->maxLimit * kDegrees);
        entry.constraint = std::move(made);
    }
    // The second argument asks whether to disable collisions between the linked bodies, so
    // enableCollision is negated.
    dynamics.addConstraint(entry.constraint.get(), !joint.enableCollision);
    return true;
}

// Derives the constraint frames again after a body's principal frame has changed, from the stored
// frames that do not depend on it. Otherwise the joint would pull its bodies to a shifted anchor.
void PhysicsWorld::Impl::UpdateJointFrames(BodyEntry& body) {
    for (auto& entry : joints) {
        if (!entry->constraint || (entry->a != &body && entry->b != &body)) continue;
        btTransform frameA = entry->a->principal.inverse() * entry->frameInA;
        btTransform frameB = entry->b ? entry->b->principal.inverse() * entry->frameInB : entry->frameInB;
        if (auto* cone = dynamic_cast<btConeTwistConstraint*>(entry->constraint.get())) cone->setFrames(frameA, frameB);
        if (auto* hinge = dynamic_cast<btHingeConstraint*>(entry->constraint.get())) hinge->setFrames(frameA, frameB);
    }
}

// --- The step ----------------------------------------------------------------------------------

void PhysicsWorld::Impl::Step(float seconds) {
    // Trigger callbacks come last in the step, when transforms, entries and Bullet agree, since
    // they may change anything.
    Sync(true);
    ApplyDragAndForces(seconds);
    // With 0 substeps Bullet advances once by exactly the given time instead of splitting it into
    // fixed steps and carrying a remainder over.
    dynamics.stepSimulation(seconds, 0, seconds);
    WriteBack();
    JudgeTriggers();
}

void PhysicsWorld::Impl::ApplyDragAndForces(float seconds) {
    for (auto& entry : bodies) {
        btRigidBody& body = *entry->body;
        Rigidbody& rigidbody = *entry->rigidbody;
        // A body whose kind has not been set yet counts as kinematic here and is skipped.
        if (entry->kinematic.value_or(true) || !entry->inWorld) continue;
        bool pushed = entry->linearAcceleration != Vec3(0.0f) || entry->angularAcceleration != Vec3(0.0f);
        // A sleeping body is left alone unless something pushes it.
        if (!body.isActive() && !pushed) continue;
        // Bullet applies the axis factors to forces and contacts only; velocities set directly
        // are held to them here.
        btVector3 linear = Dragged(body.getLinearVelocity(), rigidbody.drag, seconds);
        btVector3 angular = Dragged(body.getAngularVelocity(), rigidbody.angularDrag, seconds);
        // Drag acts on the old velocity before the push is added: speed 10, drag 1, acceleration 5
        // and a step of 0.02 give 10 * 0.98 + 0.1 = 9.9.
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
        // Sleeping bodies have not moved, so their transforms are left untouched.
        if (entry->body->isActive()) {
            btTransform pose = TransformPose(*entry);
            Transform& transform = entry->rigidbody->transform();
            transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            // Read back from the transform rather than copied from the pose: conversion through a
            // parent may round, and the next Sync would take the difference for a move by hand.
            entry->lastPosition = transform.position();
            entry->lastRotation = transform.rotation();
            UpdatePartShapes(*entry);
            // Bullet updates the boxes before it moves the bodies, so without this the queries and
            // trigger tests would search where the body was.
            dynamics.updateSingleAabb(entry->body.get());
        }
    }
}

void PhysicsWorld::Impl::JudgeTriggers() {
    // Triggers follow their transforms, which WriteBack may just have moved, so they are placed
    // now and the overlap lists brought up to date before any are read.
    for (auto& entry : colliders)
        if (entry->role == Role::Trigger) RefreshCollider(*entry);
    retiredShapes.clear();
    dynamics.computeOverlappingPairs();

    std::set<PairKey> touching;
    for (auto& entry : colliders)
        if (entry->role == Role::Trigger) CollectTouching(*entry, touching);

    // With recorded pairs (1,2) and (1,3), and (1,2) and (2,5) touching now, this queues an exit
    // for (1,3) and then an enter for (2,5). The record is complete before the first callback
    // runs.
    std::vector<TriggerEvent> events;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (touching.count(it->first)) {
            ++it;
            continue;
        }
        events.push_back({false, it->second, it->first});
        it = pairs.erase(it);
    }
    for (const PairKey& key : touching) {
        if (pairs.count(key)) continue;
        Pair pair{Find(key.first)->collider, Find(key.second)->collider};
        pairs.emplace(key, pair);
        events.push_back({true, pair, key});
    }
    Deliver(events);
}

bool PhysicsWorld::Impl::Eligible(const ColliderEntry& trigger, const ColliderEntry& other) const {
    // Two colliders without a body make no event, nor do two of the same body.
    if (&trigger == &other || (!trigger.body && !other.body) || trigger.body == other.body) return false;
    // Two triggers see each other; the pair is judged once, from the older one.
    return other.role != Role::Trigger || trigger.serial < other.serial;
}

namespace {

// The child colliders (or -1, a whole object) of `other` that touch `self`.
struct TouchCollector : btCollisionWorld::ContactResultCallback {
    explicit TouchCollector(const btCollisionObject* selfObject) : self(selfObject) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Points within the contact threshold come too; only touching or overlapping counts.
        if (point.getDistance() > 0.0f) return 0;
        // Bullet may hand the two objects over in either order, so the trigger's side is found by
        // comparison.
        bool selfIsA = a->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfIsA ? b : a;
        int index = other->m_index >= 0 ? other->m_index : (selfIsA ? indexB : indexA);
        // A child index is only meaningful for a compound. Anything else is recorded as -1, the
        // value CollectTouching looks up for it.
        children.insert(other->getCollisionObject()->getCollisionShape()->isCompound() ? index : -1);
        return 0;
    }
    const btCollisionObject* self;
    std::set<int> children;
};

}  // namespace

// Only physics components (which ignore trigger calls) on an object, and on its body's object.
bool PhysicsWorld::Impl::Unheard(const ColliderEntry& entry) const {
    auto silent = [](const GameObject& object) {
        for (const auto& component : object.components()) {
            const Component* c = component.get();
            if (!dynamic_cast<const Collider*>(c) && !dynamic_cast<const Rigidbody*>(c) && !dynamic_cast<const Joint*>(c))
                return false;
        }
        return true;
    };
    // These are the objects DeliverOne tells. The two must stay in step, or events with a listener
    // would be dropped.
    return silent(entry.collider->gameObject()) && (!entry.body || silent(entry.body->rigidbody->gameObject()));
}

void PhysicsWorld::Impl::CollectTouching(ColliderEntry& trigger, std::set<PairKey>& touching) {
    auto* ghost = btGhostObject::upcast(trigger.object.get());
    bool triggerUnheard = Unheard(trigger);
    auto counts = [&](const ColliderEntry& other) {
        return Eligible(trigger, other) && !(triggerUnheard && Unheard(other));
    };
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
        btCollisionObject* object = ghost->getOverlappingObject(i);
        bool any = false;
        // A cheap look at whether any collider behind the object could count, before the costly
        // contact test.
        ForEachCollider(object, [&](ColliderEntry& other) { any = any || counts(other); });
        if (!any) continue;
        TouchCollector collector(ghost);
        dynamics.contactPairTest(ghost, object, collector);
        if (collector.children.empty()) continue;
        int index = 0;
        bool compound = object->getCollisionShape()->isCompound();
        ForEachCollider(object, [&](ColliderEntry& other) {
            bool touches = collector.children.count(compound ? index : -1) > 0;
            // Counted for every part, touching or not, so that the index stays in line with the
            // compound's children.
            ++index;
            if (touches && counts(other))
                touching.insert({std::min(trigger.serial, other.serial), std::max(trigger.serial, other.serial)});
        });
    }
}

// Callbacks may change anything, so each event is checked before it goes out: an enter whose
// pair has meanwhile ended (a collider disabled by an earlier callback) is dropped.
void PhysicsWorld::Impl::Deliver(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& event : events) {
        Collider* first = event.pair.first.get();
        Collider* second = event.pair.second.get();
        // An exit has already left the record, so it is sent whenever both colliders still exist.
        if (!first || !second) continue;
        if (event.enter && !pairs.count(event.key)) continue;
        DeliverOne(event.enter, *first, *second);
    }
}

void PhysicsWorld::Impl::DeliverOne(bool enter, Collider& a, Collider& b) {
    auto tell = [enter](GameObject& object, Collider& other) {
        for (Component* component : object.GetComponents<Component>()) {
            if (!component->isActiveAndEnabled()) continue;
            if (enter) component->OnTriggerEnter(other);
            else component->OnTriggerExit(other);
        }
    };
    auto tellSide = [&](Collider& self, Collider& other) {
        GameObject& own = self.gameObject();
        tell(own, other);
        // A collider on a child object also reports to its body's object; the comparison keeps a
        // body on the same object from being told twice.
        if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
            tell(body->gameObject(), other);
    };
    tellSide(a, b);
    tellSide(b, a);
}

// --- Queries -----------------------------------------------------------------------------------

template <class Visit>
void PhysicsWorld::Impl::ForEachCollider(const btCollisionObject* object, Visit&& visit) const {
    auto* owner = static_cast<const Owner*>(object->getUserPointer());
    if (!owner) return;
    if (owner->collider) {
        visit(*owner->collider);
        return;
    }
    // Only the solid parts come up here; a trigger under a body has its own ghost object and is
    // visited through that.
    for (ColliderEntry* part : owner->body->parts) visit(*part);
}

bool PhysicsWorld::Impl::Passes(const ColliderEntry& entry, LayerMask mask, QueryTriggerInteraction triggers) const {
    // A detached collider keeps its last shape but is not in the world, so it must not be
    // reported.
    if (entry.role == Role::None || !mask.Contains(entry.collider->gameObject().layer())) return false;
    if (entry.role != Role::Trigger) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return world.queriesHitTriggers_;
    return triggers == QueryTriggerInteraction::Collide;
}

namespace {

template <class OnObject>
struct RayVisitor : btBroadphaseRayCallback {
    RayVisitor(const btVector3& from, const btVector3& to, OnObject& onObject) : visit(onObject) {
        // Needs two different points, which CastRay ensures by turning away zero directions and
        // distances. Bullet's tree walk reads the three members set here: direction (0, 0, -1)
        // gives a z inverse of -1 with its sign set, and m_lambda_max becomes the ray's length.
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Returning true keeps the search going; objects come in no order of distance, so the
        // first one found need not be the nearest.
        return true;
    }
    OnObject& visit;
};

template <class OnObject>
struct BoxVisitor : btBroadphaseAabbCallback {
    explicit BoxVisitor(OnObject& onObject) : visit(onObject) {}
    bool process(const btBroadphaseProxy* proxy) override {
        visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    OnObject& visit;
};

}  // namespace

template <class OnHit>
void PhysicsWorld::Impl::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                 QueryTriggerInteraction triggers, OnHit&& onHit) {
    // Written as a negated comparison so that a NaN distance is turned away along with zero and
    // negative ones.
    if (glm::dot(direction, direction) <= 0.0f || !(maxDistance > 0.0f)) return;
    EnsureCurrent();
    Vec3 unit = glm::normalize(direction);
    float length = std::min(maxDistance, kLongestRay);
    auto onObject = [&](const btCollisionObject* object) {
        ForEachCollider(object, [&](ColliderEntry& entry) {
            if (!Passes(entry, mask, triggers)) return;
            float distance;
            Vec3 normal;
            // The broadphase only finds boxes near the ray; the entry's own shape decides the hit.
            // Each part of a body is tested separately, so one body can give several hits.
            if (entry.worldShape.Raycast(origin, unit, length, distance, normal))
                onHit(RaycastHit{origin + unit * distance, normal, distance, entry.collider,
                                 entry.body ? entry.body->rigidbody : nullptr});
        });
    };
    RayVisitor visitor(ToBt(origin), ToBt(origin + unit * length), onObject);
    broadphase.rayTest(ToBt(origin), ToBt(origin + unit * length), visitor);
}

template <class OnOverlap>
void PhysicsWorld::Impl::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                       QueryTriggerInteraction triggers, OnOverlap&& onOverlap) {
    // Turns away negative and NaN radii; a radius of 0 asks about a single point.
    if (!(radius >= 0.0f)) return;
    EnsureCurrent();
    auto onObject = [&](const btCollisionObject* object) {
        ForEachCollider(object, [&](ColliderEntry& entry) {
            if (Passes(entry, mask, triggers) && entry.worldShape.OverlapsSphere(center, radius))
                onOverlap(*entry.collider);
        });
    };
    BoxVisitor visitor(onObject);
    // The search box encloses the sphere, so its corners bring in extra candidates, which the test
    // on the entry's shape removes.
    broadphase.aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), visitor);
}

// --- The system --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here, where Impl is complete, because destroying the unique_ptr needs the full type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float stepSeconds) {
    // A step of zero or less does nothing, and queued moves and accelerations wait for the next
    // real one.
    if (stepSeconds > 0.0f) impl_->Step(stepSeconds);
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    gravity_ = gravity;
    impl_->dynamics.setGravity(ToBt(gravity));
    // Bodies are flagged to ignore the world's gravity, so the new value has to be handed to each
    // one that uses it.
    for (auto& entry : impl_->bodies)
        if (entry->rigidbody->useGravity) entry->body->setGravity(ToBt(gravity));
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    bool found = false;
    impl_->CastRay(origin, direction, maxDistance, mask, triggers, [&](const RaycastHit& candidate) {
        // Keeps the nearest candidate, and the first one found on a tie. On a miss `hit` is left
        // as the caller passed it.
        if (found && candidate.distance >= hit.distance) return;
        hit = candidate;
        found = true;
    });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    impl_->CastRay(origin, direction, maxDistance, mask, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    impl_->OverlapSphere(center, radius, mask, triggers, [&](Collider& collider) { found.push_back(&collider); });
    return found;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    bool any = false;
    // Goes through every overlap even after the first, as the visitor has no way to stop early.
    impl_->OverlapSphere(center, radius, mask, triggers, [&](Collider&) { any = true; });
    return any;
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(false);
    // Sync leaves triggers out, so they are placed here. Enter and exit events are still left to
    // the next step.
    for (auto& entry : impl_->colliders)
        if (entry->role == Impl::Role::Trigger) impl_->RefreshCollider(*entry);
    impl_->retiredShapes.clear();
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::Add(Collider& collider) {
    // A collider already in a world is left alone, so adding twice is harmless. The Bullet object
    // is made by the next Sync, which a query sets off if it comes first.
    if (collider.world_) return;
    auto entry = std::make_unique<Impl::ColliderEntry>();
    entry->collider = &collider;
    entry->serial = impl_->nextSerial++;
    entry->owner.collider = entry.get();
    collider.world_ = this;
    collider.entry_ = entry.get();
    impl_->colliders.push_back(std::move(entry));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ == this) impl_->RemoveCollider(collider, true);
}

// Like Remove, but the pairs end without telling anyone.
void PhysicsWorld::Forget(Collider& collider) {
    if (collider.world_ == this) impl_->RemoveCollider(collider, false);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world_) return;
    auto entry = std::make_unique<Impl::BodyEntry>();
    entry->rigidbody = &body;
    entry->owner.body = entry.get();
    // The body starts with an empty shape and outside the world. The first RefreshBody gives it
    // its real shape, kind and place, in that order.
    entry->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry->shape.get());
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(&entry->owner);
    // Takes up the velocities saved by Remove, so a body that leaves and comes back goes on moving
    // as before.
    entry->body->setLinearVelocity(ToBt(body.velocity_));
    entry->body->setAngularVelocity(ToBt(body.angularVelocity_));
    entry->mass = std::max(body.mass, 1e-6f);
    body.world_ = this;
    body.entry_ = entry.get();
    impl_->bodies.push_back(std::move(entry));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world_ != this) return;
    // Must come before RemoveBody, which destroys the Bullet body these are read from.
    body.velocity_ = VelocityOf(body);
    body.angularVelocity_ = AngularVelocityOf(body);
    impl_->RemoveBody(body);
}

// Only registers the joint; the constraint is made by BuildJoints once the bodies are in the
// world. A query does not set this off by itself, as structureDirty is not touched.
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
    // Setting zero leaves a sleeping body asleep; any other velocity wakes it so that it takes
    // effect.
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
    // Takes effect at once instead of waiting for the step, with frozen axes masked out by the
    // factors.
    bt.setLinearVelocity(bt.getLinearVelocity() + ToBt(linear) * bt.getLinearFactor());
    bt.setAngularVelocity(bt.getAngularVelocity() + ToBt(angular) * bt.getAngularFactor());
    bt.activate(true);
}

void PhysicsWorld::ApplyAcceleration(Rigidbody& body, const Vec3& linear, const Vec3& angular) {
    Impl::BodyEntry& entry = impl_->Entry(body);
    // Calls add up until the next step: two of (0, 5, 0) before a step of 0.02 change the velocity
    // by 0.2.
    entry.linearAcceleration += linear;
    entry.angularAcceleration += angular;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    const Impl::BodyEntry& entry = impl_->Entry(body);
    // A kinematic body, or one not yet synced, does not count as sleeping.
    return !entry.kinematic.value_or(true) && !entry.body->isActive();
}

void PhysicsWorld::WakeUp(Rigidbody& body) { impl_->Entry(body).body->activate(true); }

void PhysicsWorld::Teleport(Rigidbody& body) {
    Impl::BodyEntry& entry = impl_->Entry(body);
    // Before its first placing there is nothing to move; the first Sync reads the transform
    // anyway.
    if (!entry.placed) return;
    // Placed outright even when kinematic, so the jump gives it no velocity to push others with.
    // The part shapes follow, and queries see the new place at once.
    impl_->PlaceBody(entry, true);
    impl_->UpdatePartShapes(entry);
}

void PhysicsWorld::QueueMove(Rigidbody& body, const Vec3* position, const Quat* rotation) {
    Impl::BodyEntry& entry = impl_->Entry(body);
    // Null leaves that half of the move as it was, so position and rotation can be queued by
    // separate calls.
    if (position) entry.movePosition = *position;
    if (rotation) entry.moveRotation = *rotation;
}

Vec3 PhysicsWorld::WorldCenterOfMass(const Rigidbody& body) const {
    // Bullet's origin is the centre of mass, thanks to the principal frame, and is as current as
    // the last placing or step.
    return FromBt(impl_->Entry(body).body->getCenterOfMassPosition());
}

}  // namespace hb
