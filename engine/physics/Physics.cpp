/*
 * Forwards each static call to the PhysicsWorld of the current Runtime and returns its answer
 * unchanged. No state is kept here, so settings and query results belong to whichever world is
 * current at the time of the call.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Runtime.h"

namespace hb {

namespace {
// Looked up afresh on every call and never cached, so a change of current Runtime takes effect at
// once and no reference outlives its world.
PhysicsWorld& World() { return Runtime::Current().GetSystem<PhysicsWorld>(); }
}  // namespace

Vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vec3& gravity) { World().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    // The world's ray cast needs somewhere to put the hit, and this overload drops it, so it costs
    // the same search as the one that reports it.
    RaycastHit ignored;
    return World().Raycast(origin, direction, ignored, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, mask, triggers);
}

bool Physics::CheckSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
    return World().CheckSphere(center, radius, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(std::span<Collider* const> candidates, const Vec3& center, float radius,
                                              LayerMask mask, QueryTriggerInteraction triggers) {
    // Only the given candidates are passed on, so the span has to stay valid just for this call.
    return World().OverlapSphere(candidates, center, radius, mask, triggers);
}

void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace hb
