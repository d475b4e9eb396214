/*
 * Turns a noise into alerts for the guards within its radius. MakeNoise first brings the cached
 * collider list up to date, then drops destroyed entries, runs the sphere query on the rest and
 * alerts the guard above each collider found.
 */
#include "combat/NoiseListeners.h"

#include "combat/IAlertable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace hb {

void NoiseListeners::MakeNoise(const Scene& scene, const Vec3& center, float radius, LayerMask mask,
                               const Vec3& playerPosition, QueryTriggerInteraction triggers) {
    RefreshFor(scene);
    // Refilled for each noise, because these raw pointers are only known to be good right after
    // the Ref check below.
    present_.clear();
    for (const Ref<Collider>& listener : colliders_)
        if (Collider* collider = listener.get()) present_.push_back(collider);
    for (Collider* collider : Physics::OverlapSphere(present_, center, radius, mask, triggers))
        if (IAlertable* guard = collider->gameObject().GetComponentInParent<IAlertable>()) guard->ToAlert(playerPosition);
}

void NoiseListeners::RefreshFor(const Scene& scene) {
    if (listed_.Matches(scene)) return;
    // The stamp is renewed together with the list; otherwise each noise would walk the whole scene
    // again.
    listed_.Take(scene);
    colliders_.clear();
    for (const auto& object : scene.Objects()) {
        // Inactive guards too: the list must hold every collider that may have a guard by the next noise.
        if (!object || !object->GetComponentInParent<IAlertable>(true)) continue;
        for (Collider* collider : object->GetComponents<Collider>()) colliders_.emplace_back(collider);
    }
}

}  // namespace hb
