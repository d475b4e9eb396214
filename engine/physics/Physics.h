#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <span>
#include <vector>

namespace hb {

class Collider;

// Queries and settings of the running game's physics world (Runtime::Current()'s PhysicsWorld).
//
// Queries see each collider where the last physics step (or its enabling) left it, as the world
// holds it; call SyncTransforms first to see transforms moved since. A collider counts when its
// object's layer is in `mask`; trigger volumes count as `triggers` says (UseGlobal: the project
// setting queriesHitTriggers, true unless changed). A ray that starts inside a collider does not
// hit that collider; it goes on to what lies beyond.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
    // The project's one choice of whether queries hit triggers by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The first collider along the ray within maxDistance. `direction` need not be a unit vector.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere, each once, in no set order.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::Everything(),
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::Everything(),
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Those of `candidates` that OverlapSphere with the same arguments would list, in their order:
    // for a query about a few known colliders that need not walk everything else near the sphere.
    static std::vector<Collider*> OverlapSphere(std::span<Collider* const> candidates, const Vec3& center,
                                                float radius, LayerMask mask = LayerMask::Everything(),
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Moves every collider and body to where its transform stands now.
    static void SyncTransforms();
};

}  // namespace hb
