#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/physics/Joint.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace hb {

namespace {

// The child colliders (or -1, a whole object) of `other` that touch `self`.
struct TouchCollector : btCollisionWorld::ContactResultCallback {
    explicit TouchCollector(const btCollisionObject* selfObject) : self(selfObject) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Points within the contact threshold come too; only touching or overlapping counts.
        if (point.getDistance() > 0.0f) return 0;
        bool selfIsA = a->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfIsA ? b : a;
        int index = other->m_index >= 0 ? other->m_index : (selfIsA ? indexB : indexA);
        children.insert(other->getCollisionObject()->getCollisionShape()->isCompound() ? index : -1);
        return 0;
    }
    const btCollisionObject* self;
    std::set<int> children;
};

// Whether two solids touch, where their bounding balls make it plain: one ball held well inside
// the other solid, or a ball that does not reach the other solid at all. The room is more than the
// rounding of Bullet's box corners (its collision margin) and its pair test's tolerance, so the
// answer is the pair test's; nothing when only the pair test can tell.
std::optional<bool> PlainTouch(const ColliderShape& a, const ColliderShape& b) {
    constexpr float kInsideRoom = 0.05f;
    constexpr float kApartRoom = 1e-3f;
    float radiusA = a.BoundingRadius();
    float radiusB = b.BoundingRadius();
    if (b.ContainsSphere(a.center, radiusA + kInsideRoom) || a.ContainsSphere(b.center, radiusB + kInsideRoom)) return true;
    if (!b.OverlapsSphere(a.center, radiusA + kApartRoom) || !a.OverlapsSphere(b.center, radiusB + kApartRoom))
        return false;
    return std::nullopt;
}

}  // namespace

PhysicsWorld::Impl::ColliderEntry* PhysicsWorld::Impl::SoleCollider(const btCollisionObject& object) {
    auto* owner = static_cast<const Owner*>(object.getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    return owner->body->parts.size() == 1 ? owner->body->parts.front() : nullptr;
}

// The side tree's triggers whose boxes meet a seeker's and which the pair filter lets meet it.
struct PhysicsWorld::Impl::SideTriggerFinder : btBroadphaseAabbCallback {
    SideTriggerFinder(const Impl& impl, btBroadphaseProxy& seekerProxy) : world(impl), seeker(seekerProxy) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* owner = static_cast<const Owner*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        if (proxy == &seeker || !owner || !owner->collider || owner->collider->role != Role::Trigger) return true;
        if (world.layerFilter.needBroadphaseCollision(const_cast<btBroadphaseProxy*>(proxy), &seeker))
            found.push_back(owner->collider);
        return true;
    }
    const Impl& world;
    btBroadphaseProxy& seeker;
    std::vector<ColliderEntry*> found;
};

void PhysicsWorld::Impl::JudgeTriggers() {
    for (auto& entry : colliders)
        if (entry->role == Role::Trigger && !entry->queryOnly) RefreshCollider(*entry);
    retiredShapes.clear();
    ++syncs;
    // What Bullet's own pair search would do for the tree's shape, a little each step.
    quietBroadphase.m_sets[0].optimizeIncremental(1);
    sideTriggerBroadphase.m_sets[0].optimizeIncremental(1);
    dynamics.computeOverlappingPairs();

    std::set<PairKey> touching;
    for (auto& entry : colliders) {
        if (entry->role != Role::Trigger || entry->quiet) continue;
        const auto& overlapping = btGhostObject::upcast(entry->object.get())->getOverlappingPairs();
        if (overlapping.size() == 0) continue;
        CollectTouching(*entry, {&overlapping[0], static_cast<size_t>(overlapping.size())}, touching);
    }
    CollectSideTouching(touching);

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

// Triggers that meet no layer never touch anything, so they keep their old places until a query
// that may meet them asks (see RefreshQueryOnlyTriggers in PhysicsWorldQueries.cpp).
void PhysicsWorld::Impl::PlaceNow(ColliderEntry& entry) {
    RefreshCollider(entry);
    entry.placedAt = syncs;
}

// Rotations cannot carry a solid farther from an ancestor's origin than the lengths of the local
// offsets between them, each scaled by the largest scale below it; so the solid is bounded without
// a matrix product, from the nearest ancestor whose world matrix is current (or the topmost).
PhysicsWorld::Impl::Ball PhysicsWorld::Impl::Reach(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    Collider::Parameters parameters = collider.ShapeParameters();
    if (entry.localReach < 0.0f || parameters != entry.reachParameters) {
        ColliderShape local = collider.ShapeFor(Mat4(1.0f));
        entry.localReach = glm::length(local.center) + local.BoundingRadius();
        entry.reachParameters = parameters;
    }
    const Transform* frame = &collider.transform();
    float reach = entry.localReach;
    for (; !frame->worldCurrent() && frame->parent(); frame = frame->parent()) {
        Vec3 scale = glm::abs(frame->localScale());
        reach = glm::length(frame->localPosition()) + std::max({scale.x, scale.y, scale.z}) * reach;
    }
    const Mat4& matrix = frame->localToWorldMatrix();
    // The largest stretch of the matrix's linear part is at most the root of its squares' sum.
    float stretch = std::sqrt(glm::dot(Vec3(matrix[0]), Vec3(matrix[0])) + glm::dot(Vec3(matrix[1]), Vec3(matrix[1])) +
                              glm::dot(Vec3(matrix[2]), Vec3(matrix[2])));
    return {Vec3(matrix[3]), stretch * reach};
}

bool PhysicsWorld::Impl::Eligible(const ColliderEntry& trigger, const ColliderEntry& other) const {
    if (&trigger == &other || (!trigger.body && !other.body) || trigger.body == other.body) return false;
    // Two triggers see each other; the pair is judged once, from the older one.
    return other.role != Role::Trigger || trigger.serial < other.serial;
}

// Only physics components (which ignore trigger calls) on an object, and on its body's object.
// Components come only with a change of the scene's population, so the answer is kept until then.
bool PhysicsWorld::Impl::Unheard(const ColliderEntry& entry) const {
    const Scene* scene = entry.collider->gameObject().scene();
    uint64_t population = scene ? scene->population() : 0;
    if (entry.unheardAt == population) return entry.unheard;
    auto silent = [](const GameObject& object) {
        for (const auto& component : object.components()) {
            const Component* c = component.get();
            if (!dynamic_cast<const Collider*>(c) && !dynamic_cast<const Rigidbody*>(c) && !dynamic_cast<const Joint*>(c))
                return false;
        }
        return true;
    };
    entry.unheard = silent(entry.collider->gameObject()) && (!entry.body || silent(entry.body->rigidbody->gameObject()));
    entry.unheardAt = population;
    return entry.unheard;
}

void PhysicsWorld::Impl::CollectTouching(ColliderEntry& trigger, std::span<btCollisionObject* const> candidates,
                                         std::set<PairKey>& touching) {
    if (candidates.empty()) return;
    btCollisionObject* ghost = trigger.object.get();
    bool triggerUnheard = Unheard(trigger);
    auto counts = [&](const ColliderEntry& other) {
        return Eligible(trigger, other) && !(triggerUnheard && Unheard(other));
    };
    for (btCollisionObject* object : candidates) {
        bool any = false;
        ForEachCollider(object, [&](ColliderEntry& other) { any = any || counts(other); });
        if (!any) continue;
        if (ColliderEntry* sole = SoleCollider(*object)) {
            if (std::optional<bool> plain = PlainTouch(trigger.worldShape, sole->worldShape)) {
                if (*plain) touching.insert({std::min(trigger.serial, sole->serial), std::max(trigger.serial, sole->serial)});
                continue;
            }
        }
        TouchCollector collector(ghost);
        dynamics.contactPairTest(ghost, object, collector);
        if (collector.children.empty()) continue;
        int index = 0;
        bool compound = object->getCollisionShape()->isCompound();
        ForEachCollider(object, [&](ColliderEntry& other) {
            bool touches = collector.children.count(compound ? index : -1) > 0;
            ++index;
            if (touches && counts(other))
                touching.insert({std::min(trigger.serial, other.serial), std::max(trigger.serial, other.serial)});
        });
    }
}

// Triggers in the side tree meet only a few sparse layers, so the world's objects on those layers
// (and side triggers on them) look for them there instead, with the pair filter Bullet would have
// used. Each pair is offered to both sides; the older trigger judges it, as in the shared tree.
void PhysicsWorld::Impl::CollectSideTouching(std::set<PairKey>& touching) {
    uint32_t met = 0;
    std::vector<btCollisionObject*> seekers;
    for (auto& entry : colliders)
        if (entry->quiet && entry->role == Role::Trigger) met |= Layers::CollisionMask(entry->layer);
    if (met == 0) return;
    const btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (static_cast<uint32_t>(objects[i]->getUserIndex()) & met) seekers.push_back(objects[i]);
    for (auto& entry : colliders)
        if (entry->quiet && entry->role == Role::Trigger && (met & 1u << entry->layer)) seekers.push_back(entry->object.get());

    for (btCollisionObject* seeker : seekers) {
        btBroadphaseProxy* proxy = seeker->getBroadphaseHandle();
        SideTriggerFinder finder(*this, *proxy);
        sideTriggerBroadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, finder);
        for (ColliderEntry* trigger : finder.found) {
            btCollisionObject* triggerObject = trigger->object.get();
            CollectTouching(*trigger, {&seeker, 1}, touching);
            if (auto* owner = static_cast<const Owner*>(seeker->getUserPointer());
                owner && owner->collider && owner->collider->role == Role::Trigger)
                CollectTouching(*owner->collider, {&triggerObject, 1}, touching);
        }
    }
}

// Callbacks may change anything, so each event is checked before it goes out: an enter whose
// pair has meanwhile ended (a collider disabled by an earlier callback) is dropped, and so is the
// leave of a pair whose enter never went out.
void PhysicsWorld::Impl::Deliver(const std::vector<TriggerEvent>& events) {
    for (const TriggerEvent& event : events) {
        Collider* first = event.pair.first.get();
        Collider* second = event.pair.second.get();
        if (!first || !second) continue;
        if (event.enter) {
            auto live = pairs.find(event.key);
            if (live == pairs.end()) continue;
            live->second.entered = true;
        } else if (!event.pair.entered) {
            continue;
        }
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
        if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &own)
            tell(body->gameObject(), other);
    };
    tellSide(a, b);
    tellSide(b, a);
}

}  // namespace hb
