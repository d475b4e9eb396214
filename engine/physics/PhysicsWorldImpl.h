#pragma once
// The physics world's private parts, shared by its files: PhysicsWorld.cpp (the system and its
// membership calls), PhysicsWorldShapes.cpp (Bullet shapes), PhysicsWorldSync.cpp (keeping the
// world in step with the scene), PhysicsWorldJoints.cpp, PhysicsWorldStep.cpp,
// PhysicsWorldTriggers.cpp and PhysicsWorldQueries.cpp. Nothing outside engine/physics includes it.

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace hb {

class PhysicMaterial;

namespace physics {

inline constexpr float kShapeTolerance = 1e-4f;
// A slight resistance to rolling and spinning, without which thin capsules lying on the floor (a
// ragdoll's forearms) rock for ever instead of coming to rest.
inline constexpr float kRollingFriction = 0.01f;

inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
inline constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

// Same kind and size, wherever placed.
bool SameDimensions(const ColliderShape& a, const ColliderShape& b);
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape);
float Volume(const ColliderShape& shape);
float FrictionOf(const PhysicMaterial* material);
float BouncinessOf(const PhysicMaterial* material);

}  // namespace physics

struct PhysicsWorld::Impl {
    struct BodyEntry;
    struct ColliderEntry;

    // What a Bullet object stands for: one collider, or a body and its solid colliders.
    struct Owner {
        BodyEntry* body = nullptr;
        ColliderEntry* collider = nullptr;
    };

    enum class Role { None, Static, Trigger, BodyPart };

    struct ColliderEntry {
        Collider* collider = nullptr;
        uint64_t serial = 0;
        Owner owner;
        Role role = Role::None;
        // What a query asks first, next to the role.
        int layer = 0;
        bool quiet = false;  // in a side tree, out of Bullet's pair finding
        bool queryOnly = false;  // on a layer that meets no layer: only queries find it
        bool trigger = false;
        BodyEntry* body = nullptr;
        ColliderShape worldShape;    // where the world holds it
        std::unique_ptr<btCollisionObject> object;  // static solids and triggers
        std::unique_ptr<btCollisionShape> shape;
        ColliderShape shapeInBody;   // body parts: in the body's transform frame
        Transform* parent = nullptr;
        // What the shapes were last made from, to skip the work when nothing changed.
        std::array<float, 8> parameters{};
        Mat4 matrix{0.0f};
        uint32_t transformChanges = 0;  // the transform's count of changes when `matrix` was read
        // Query-only triggers: the sync they were last placed after, and the reach of their solid
        // from their transform's origin, for the shape parameters it was found for.
        uint64_t placedAt = 0;
        float localReach = -1.0f;
        std::array<float, 8> reachParameters{};
        Vec3 scale{0.0f};
        const PhysicMaterial* material = nullptr;
        // Whether only physics components hear its trigger calls, as of a scene population.
        mutable bool unheard = false;
        mutable std::optional<uint64_t> unheardAt;
    };

    struct BodyEntry {
        Rigidbody* rigidbody = nullptr;
        Owner owner;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCollisionShape> shape;
        std::vector<ColliderEntry*> parts;
        std::vector<ColliderEntry*> members;  // every collider whose body it is, triggers too
        btTransform principal = btTransform::getIdentity();
        btVector3 unitInertia{0.1f, 0.1f, 0.1f};
        bool shapeDirty = true;
        bool placed = false;
        bool posePending = false;  // idle while its transform moved: placed when it wakes
        bool inWorld = false;
        int heldByJoints = 0;  // joints in the world that hold it
        std::optional<bool> kinematic;
        float mass = 0.0f;
        Vec3 lastPosition{0.0f};
        Quat lastRotation = kIdentity;
        std::optional<Vec3> movePosition;
        std::optional<Quat> moveRotation;
        Vec3 linearAcceleration{0.0f};
        Vec3 angularAcceleration{0.0f};
        int depth = 0;
    };

    struct JointEntry {
        Joint* joint = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
        BodyEntry* a = nullptr;
        BodyEntry* b = nullptr;  // null: the world
        btTransform frameInA;    // in each body's transform frame (before the centre of mass shift)
        btTransform frameInB;
        bool reported = false;
        bool inWorld = false;  // only while it can move something
    };

    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Ref<Collider> first;
        Ref<Collider> second;
        bool entered = false;  // its enter has gone out; only then may a leave follow
    };
    struct TriggerEvent {
        bool enter;
        Pair pair;
        PairKey key;
    };

    // Keeps pairs of layers that never meet (Layers' collision table) out of the pair cache, so
    // that they reach neither the narrow phase nor trigger judging. It reads each object's
    // layers as bits from its user index (-1, every layer, for objects of no collider).
    struct SideTriggerFinder;
    struct LayerFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // Membership.
    ColliderEntry& Entry(const Collider& collider) const { return *static_cast<ColliderEntry*>(collider.entry_); }
    BodyEntry& Entry(const Rigidbody& body) const { return *static_cast<BodyEntry*>(body.entry_); }
    static BodyEntry* EntryOf(Rigidbody* body) { return body ? static_cast<BodyEntry*>(body->entry_) : nullptr; }
    void RemoveCollider(Collider& collider, bool notify);
    void RemoveBody(Rigidbody& body);
    ColliderEntry* Find(uint64_t serial) const;
    std::vector<std::unique_ptr<ColliderEntry>>::const_iterator Position(uint64_t serial) const;
    void SetBody(ColliderEntry& entry, BodyEntry* body);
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
    void AddObject(ColliderEntry& entry, int group, int mask);
    void RemoveObject(ColliderEntry& entry);
    void UpdateObjectBounds(ColliderEntry& entry);
    void RefreshCollider(ColliderEntry& entry);
    void RefreshPart(ColliderEntry& entry, bool sameParameters);
    void RefreshObject(ColliderEntry& entry, bool sameParameters);
    void RefreshBody(BodyEntry& entry);
    void ApplySettings(BodyEntry& entry);
    void SetKinematic(BodyEntry& entry, bool kinematic);
    static bool Idle(const BodyEntry& entry);
    void UpdateMembership(BodyEntry& entry);
    void AddToWorld(BodyEntry& entry);
    void RebuildBodyShape(BodyEntry& entry);
    void PlaceBody(BodyEntry& entry, bool teleport);
    void UpdatePartShapes(BodyEntry& entry);
    void BuildJoints();
    bool BuildJoint(JointEntry& entry);
    void PlaceJoints();
    void UpdateJointFrames(BodyEntry& body);
    void Hold(BodyEntry& body, int joints);
    btTransform TransformPose(const BodyEntry& entry) const;

    // The step.
    void Step(float seconds);
    void ApplyDragAndForces(float seconds);
    void WriteBack();
    void JudgeTriggers();
    void CollectTouching(ColliderEntry& trigger, std::span<btCollisionObject* const> candidates,
                         std::set<PairKey>& touching);
    void CollectSideTouching(std::set<PairKey>& touching);
    static bool BelongsInSideTree(Role role, int layer);
    bool Eligible(const ColliderEntry& trigger, const ColliderEntry& other) const;
    bool Unheard(const ColliderEntry& entry) const;
    void Deliver(const std::vector<TriggerEvent>& events);
    void DeliverOne(bool enter, Collider& a, Collider& b);

    // Queries.
    template <class Visit>
    void ForEachCollider(const btCollisionObject* object, Visit&& visit) const;
    // The one collider behind a Bullet object, if it stands for only one.
    static ColliderEntry* SoleCollider(const btCollisionObject& object);
    struct QueryFilter {
        LayerMask mask;
        bool triggers = false;
        bool layersNoted = false;  // the entries' and objects' layers are still their objects'
        // Whether any collider of the object can be on the mask.
        bool MayHold(const btCollisionObject& object) const {
            return !layersNoted || (static_cast<uint32_t>(object.getUserIndex()) & mask.value) != 0;
        }
        bool Passes(const ColliderEntry& entry) const {
            if (entry.role == Role::None || (entry.role == Role::Trigger && !triggers)) return false;
            return mask.Contains(layersNoted ? entry.layer : entry.collider->gameObject().layer());
        }
    };
    QueryFilter FilterFor(LayerMask mask, QueryTriggerInteraction triggers) const;
    // A ball that holds a collider's solid.
    struct Ball {
        Vec3 center;
        float radius;
    };
    static Ball Reach(ColliderEntry& entry);
    // Places the query-only triggers on the filter's mask whose reach `mayMeet` a query's volume.
    template <class MayMeet>
    void RefreshQueryOnlyTriggers(const QueryFilter& filter, MayMeet&& mayMeet);
    // Places a collider where its transform stands and notes the sync it was placed after.
    void PlaceNow(ColliderEntry& entry);
    // Whether the world holds the collider where it is, or (a query-only trigger left where it
    // was) where it is does not matter to the query under way.
    bool Placed(const ColliderEntry& entry) const {
        return !(entry.queryOnly && entry.role == Role::Trigger) || entry.placedAt == syncs;
    }
    template <class OnHit>
    void CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers, OnHit&& onHit);
    // Calls `onOverlap` with each collider that meets the sphere until it returns false.
    template <class OnOverlap>
    void OverlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers,
                       OnOverlap&& onOverlap);
    // The same judgement of one collider, without walking the trees.
    bool OverlapsSphere(ColliderEntry& entry, const Vec3& center, float radius, const QueryFilter& filter);
    void EnsureCurrent() {
        if (structureDirty) Sync(false);
    }

    PhysicsWorld& world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    LayerFilter layerFilter;
    // Colliders on a layer that meets no layer (a living guard's bones) only answer queries, and
    // triggers on a layer that meets only a few sparse layers (a guard's sight volume meets only
    // the player) are judged against those layers' objects one by one. Both live in a tree of
    // their own that never looks for pairs, so that however many there are and however they
    // move, nothing else in the world meets them on its way. Triggers that only answer queries
    // are brought up to date when a query that looks for triggers may meet them, not at every step.
    // Solids and triggers apart, so that a query that ignores triggers walks no trigger volume.
    btNullPairCache quietPairs;
    btDbvtBroadphase quietBroadphase{&quietPairs};
    btNullPairCache sideTriggerPairs;
    btDbvtBroadphase sideTriggerBroadphase{&sideTriggerPairs};
    btDbvtBroadphase& SideTree(const ColliderEntry& entry) {
        return entry.role == Role::Trigger ? sideTriggerBroadphase : quietBroadphase;
    }
    bool QueriesHitTriggers(QueryTriggerInteraction triggers) const;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // by serial, as they came
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::vector<BodyEntry*> bodiesByDepth;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::map<PairKey, Pair> pairs;
    uint64_t nextSerial = 1;
    bool structureDirty = false;
    // The scene's count of parent and layer changes when every collider last matched its object.
    uint64_t arrangementSeen = ~0ull;
    // Syncs so far: query-only triggers placed after an earlier one may have moved since.
    uint64_t syncs = 1;
    std::vector<ColliderEntry*> queryOnlyTriggers;
    // The walk of a sphere overlap, kept between queries (they never nest: their visitors collect).
    std::vector<const btDbvtNode*> nodeStack;
};

template <class Visit>
void PhysicsWorld::Impl::ForEachCollider(const btCollisionObject* object, Visit&& visit) const {
    auto* owner = static_cast<const Owner*>(object->getUserPointer());
    if (!owner) return;
    if (owner->collider) {
        visit(*owner->collider);
        return;
    }
    for (ColliderEntry* part : owner->body->parts) visit(*part);
}

}  // namespace hb
