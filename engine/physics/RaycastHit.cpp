/*
 * Resolves a ray hit to one transform, or null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

Transform* RaycastHit::transform() const {
    // The body wins, even when the collider sits on another object.
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace hb
