#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneListingStamp.h"

#include <vector>

namespace hb {

class Collider;

// The colliders a noise can reach a guard through: those with an IAlertable on their object or an
// ancestor. A noise asks only these whether they lie in its sphere, instead of listing every wall
// and floor near it and asking each for a guard.
//
// The list is taken again whenever the scene gains a component or an object becomes active, or a
// parent changes, which is all that can give a collider a guard it had not. It may hold colliders
// that have lost theirs since: each noise asks every collider it meets for its guard afresh.
class NoiseListeners {
public:
    // Alerts the guard of each collider that OverlapSphere(center, radius, mask, triggers) would
    // list, once per collider, with the player's position.
    void MakeNoise(const Scene& scene, const Vec3& center, float radius, LayerMask mask, const Vec3& playerPosition,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

private:
    void RefreshFor(const Scene& scene);

    std::vector<Ref<Collider>> colliders_;
    std::vector<Collider*> present_;  // those of colliders_ not destroyed, for one noise
    SceneListingStamp listed_;
};

}  // namespace hb
