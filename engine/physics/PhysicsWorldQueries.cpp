/*
 * Answers ray and sphere queries by walking Bullet broadphase trees for boxes the query may meet,
 * then testing each candidate collider's own world shape. A query first syncs pending structure
 * changes, then builds one filter for layers and triggers. The main and quiet trees are walked
 * before the side trigger tree, which is visited only when triggers count and after the query-only
 * triggers within reach have been placed. The public methods at the end pass in visitors that
 * collect, compare or stop. The sphere walks share one node stack, so a visitor must not start
 * another sphere query.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace hb {

using bullet::ToBt;

namespace {

// Keeps the ray's end finite: an infinite maxDistance times a direction component of 0 would give
// NaN.
constexpr float kLongestRay = 1e5f;

// Room for rounding when a query decides from a solid's reach whether it may meet the solid.
float Padded(float distance) { return distance * 1.001f + 1e-3f; }

template <class OnObject>
struct RayVisitor : btBroadphaseRayCallback {
    // Bullet's tree walk takes the inverse direction, signs and length from the callback, so they
    // must be set before rayTest.
    RayVisitor(const btVector3& from, const btVector3& to, OnObject& onObject) : visit(onObject) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to an axis gets a huge inverse instead of a division by zero.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The direction is a unit vector, so this is the ray's length: from (0,0,0) to (0,0,10) it
        // is 10.
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Boxes arrive in tree order, not by distance, so a later one may still hold a nearer hit.
        return true;
    }
    OnObject& visit;
};

// Whether a ball about a collider's solid may meet a query's sphere.
bool ReachMeetsSphere(const Vec3& reachCenter, float reach, const Vec3& center, float radius) {
    // Two balls meet when their centres are no farther apart than the sum of their radii. Reach 1
    // and radius 2 pass up to 3.004, so rounding errs towards placing the collider.
    return glm::distance(center, reachCenter) <= Padded(reach + radius);
}

enum class BoxInSphere { Apart, Touching, Inside };

// Compares the box's nearest and farthest points with the sphere. For a centre at 0 and a box from
// (1,-1,-1) to (2,1,1), the squared distances are 1 and 6: radius 0.5 is Apart, radius 2 (4) is
// Touching and radius 3 (9) is Inside.
BoxInSphere Judge(const btBroadphaseProxy& proxy, const btVector3& center, float radius2) {
    btVector3 nearest = center, farthest;
    nearest.setMax(proxy.m_aabbMin);
    nearest.setMin(proxy.m_aabbMax);
    if (nearest.distance2(center) > radius2) return BoxInSphere::Apart;
    for (int i = 0; i < 3; ++i)
        farthest[i] = center[i] - proxy.m_aabbMin[i] > proxy.m_aabbMax[i] - center[i] ? proxy.m_aabbMin[i] : proxy.m_aabbMax[i];
    return farthest.distance2(center) <= radius2 ? BoxInSphere::Inside : BoxInSphere::Touching;
}

// Visits the objects of a broadphase whose boxes meet a sphere, in the order of Bullet's own box
// test, saying of each whether its box lies wholly inside the sphere: then every collider of the
// object meets it, with no need to test its shape. Stops as soon as `visit` says so (false).
template <class Visit>
bool VisitSphere(const btDbvtBroadphase& tree, const Vec3& sphereCenter, float radius,
                 std::vector<const btDbvtNode*>& stack, Visit&& visit) {
    const btVector3 center = ToBt(sphereCenter);
    const float radius2 = radius * radius;
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(sphereCenter - Vec3(radius)), ToBt(sphereCenter + Vec3(radius)));
    // Bullet keeps recently moved and settled objects in two separate trees, with each object in
    // one of them, so both are walked and none is visited twice.
    for (const btDbvt& set : tree.m_sets) {
        if (!set.m_root) continue;
        // Also drops nodes left behind by a walk that stopped early.
        stack.assign(1, set.m_root);
        do {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            // A leaf's volume can be larger than the object's box, so the proxy's own box decides.
            BoxInSphere reach = Judge(*proxy, center, radius2);
            if (reach == BoxInSphere::Apart) continue;
            if (!visit(static_cast<const btCollisionObject*>(proxy->m_clientObject), reach == BoxInSphere::Inside))
                return false;
        } while (!stack.empty());
    }
    return true;
}

}  // namespace

// The layers the world noted for its objects are those of their colliders' objects as long as the
// scene counted no change of layers or parents since; after one (before the next step looks) each
// collider's object is asked.
PhysicsWorld::Impl::QueryFilter PhysicsWorld::Impl::FilterFor(LayerMask mask, QueryTriggerInteraction triggers) const {
    return {mask, QueriesHitTriggers(triggers), GameObject::arrangementChanges() == arrangementSeen};
}

bool PhysicsWorld::Impl::QueriesHitTriggers(QueryTriggerInteraction triggers) const {
    if (triggers == QueryTriggerInteraction::UseGlobal) return world.queriesHitTriggers_;
    return triggers == QueryTriggerInteraction::Collide;
}

template <class MayMeet>
void PhysicsWorld::Impl::RefreshQueryOnlyTriggers(const QueryFilter& filter, MayMeet&& mayMeet) {
    // The cheap tests come first and the reach last. A trigger left unplaced may have an outdated
    // box in the side tree; Placed makes the later walk skip it.
    for (ColliderEntry* entry : queryOnlyTriggers)
        if (!Placed(*entry) && filter.Passes(*entry) && mayMeet(Reach(*entry))) PlaceNow(*entry);
    retiredShapes.clear();
}

template <class OnHit>
void PhysicsWorld::Impl::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                 QueryTriggerInteraction triggers, OnHit&& onHit) {
    // A zero direction cannot be normalized; the negated comparison also turns away a NaN
    // distance.
    if (glm::dot(direction, direction) <= 0.0f || !(maxDistance > 0.0f)) return;
    EnsureCurrent();
    Vec3 unit = glm::normalize(direction);
    float length = std::min(maxDistance, kLongestRay);
    QueryFilter filter = FilterFor(mask, triggers);
    auto onObject = [&](const btCollisionObject* object) {
        // One test on the object's combined layer bits can spare looking at all of a body's parts.
        if (!filter.MayHold(*object)) return;
        ForEachCollider(object, [&](ColliderEntry& entry) {
            if (!filter.Passes(entry) || !Placed(entry)) return;
            float distance;
            Vec3 normal;
            if (entry.worldShape.Raycast(origin, unit, length, distance, normal))
                onHit(RaycastHit{origin + unit * distance, normal, distance, entry.collider,
                                 entry.body ? entry.body->rigidbody : nullptr});
        });
    };
    RayVisitor visitor(ToBt(origin), ToBt(origin + unit * length), onObject);
    broadphase.rayTest(ToBt(origin), ToBt(origin + unit * length), visitor);
    quietBroadphase.rayTest(ToBt(origin), ToBt(origin + unit * length), visitor);
    if (!filter.triggers) return;
    // Finds the point of the ray nearest the ball's centre. With origin 0, direction +z, length 10
    // and a ball at (0,3,14), `along` is cut from 14 to 10 and the distance is 5: radius 5 passes,
    // radius 4 does not.
    RefreshQueryOnlyTriggers(filter, [&](const Ball& ball) {
        float along = std::clamp(glm::dot(ball.center - origin, unit), 0.0f, length);
        return glm::distance(origin + unit * along, ball.center) <= Padded(ball.radius);
    });
    sideTriggerBroadphase.rayTest(ToBt(origin), ToBt(origin + unit * length), visitor);
}

template <class OnOverlap>
void PhysicsWorld::Impl::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                       QueryTriggerInteraction triggers, OnOverlap&& onOverlap) {
    // Radius 0 is allowed; a negative or NaN radius finds nothing.
    if (!(radius >= 0.0f)) return;
    EnsureCurrent();
    QueryFilter filter = FilterFor(mask, triggers);
    auto onObject = [&](const btCollisionObject* object, bool inside) {
        // ForEachCollider cannot be broken off, so once `onOverlap` returns false this flag idles
        // the remaining parts and then ends the tree walk.
        bool going = true;
        if (!filter.MayHold(*object)) return going;
        ForEachCollider(object, [&](ColliderEntry& entry) {
            if (going && filter.Passes(entry) && Placed(entry) &&
                (inside || entry.worldShape.OverlapsSphere(center, radius)))
                going = onOverlap(*entry.collider);
        });
        return going;
    };
    // False means the visitor has had enough, so no triggers are placed either.
    if (!VisitSphere(broadphase, center, radius, nodeStack, onObject) ||
        !VisitSphere(quietBroadphase, center, radius, nodeStack, onObject))
        return;
    if (!filter.triggers) return;
    RefreshQueryOnlyTriggers(filter, [&](const Ball& ball) { return ReachMeetsSphere(ball.center, ball.radius, center, radius); });
    VisitSphere(sideTriggerBroadphase, center, radius, nodeStack, onObject);
}

// A tree's walk reaches an object exactly when the sphere meets its proxy's box, as every node's
// volume holds the boxes below it; so judging the box here answers as the walk would.
bool PhysicsWorld::Impl::OverlapsSphere(ColliderEntry& entry, const Vec3& center, float radius,
                                        const QueryFilter& filter) {
    if (!filter.Passes(entry)) return false;
    // Placing happens only within reach; a trigger still unplaced afterwards cannot meet the
    // sphere.
    if (!Placed(entry)) {
        Ball ball = Reach(entry);
        if (ReachMeetsSphere(ball.center, ball.radius, center, radius)) PlaceNow(entry);
        retiredShapes.clear();
        if (!Placed(entry)) return false;
    }
    // A body part shares its body's box, which holds all the parts: Inside therefore covers this
    // one, while Touching needs the part's own shape.
    const btCollisionObject* object = entry.role == Role::BodyPart ? entry.body->body.get() : entry.object.get();
    const btBroadphaseProxy* proxy = object ? object->getBroadphaseHandle() : nullptr;
    // An object without a proxy is in no tree, so a walk would not find it either.
    if (!proxy) return false;
    BoxInSphere reach = Judge(*proxy, ToBt(center), radius * radius);
    return reach == BoxInSphere::Inside || (reach == BoxInSphere::Touching && entry.worldShape.OverlapsSphere(center, radius));
}

// --- The queries the game asks ----------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    bool found = false;
    impl_->CastRay(origin, direction, maxDistance, mask, triggers, [&](const RaycastHit& candidate) {
        // On equal distances the first hit found stays. `hit` is left untouched when nothing is
        // found.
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
    // Hits at equal distances keep the order in which the trees gave them.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    impl_->OverlapSphere(center, radius, mask, triggers, [&](Collider& collider) {
        found.push_back(&collider);
        return true;
    });
    return found;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    bool any = false;
    impl_->OverlapSphere(center, radius, mask, triggers, [&](Collider&) {
        any = true;
        // One overlap settles the answer, so the walk ends here.
        return false;
    });
    return any;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(std::span<Collider* const> candidates, const Vec3& center,
                                                   float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    // Results follow the candidates' order, and a collider listed twice is reported twice.
    // Candidates must not be null.
    std::vector<Collider*> found;
    if (!(radius >= 0.0f)) return found;
    impl_->EnsureCurrent();
    Impl::QueryFilter filter = impl_->FilterFor(mask, triggers);
    for (Collider* collider : candidates) {
        // The entry is read only for colliders of this world; others are skipped.
        auto* entry = collider->world_ == this ? static_cast<Impl::ColliderEntry*>(collider->entry_) : nullptr;
        if (entry && impl_->OverlapsSphere(*entry, center, radius, filter)) found.push_back(collider);
    }
    return found;
}

}  // namespace hb
