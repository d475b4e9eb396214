/*
 * Casts one ray, then hurts and pushes what it met; the hit is returned even when nothing was
 * hurt, so the caller still learns where the ray ended.
 */
#include "combat/Gunshot.h"

#include "combat/IDamageable.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace hb {

namespace {
constexpr const char* kHeadCollider = "Head";
}  // namespace

std::optional<Gunshot::Result> Gunshot::Resolve(const Vec3& origin, const Vec3& direction, float length, LayerMask mask,
                                                const Damage& damage, const IDamageable* shooter) {
    Result result;
    if (!Physics::Raycast(origin, direction, result.hit, length, mask)) return std::nullopt;
    const RaycastHit& hit = result.hit;
    IDamageable* target = hit.collider->gameObject().GetComponentInParent<IDamageable>();
    if (!target || target->IsDead() || target == shooter) return result;
    // A head takes two calls: body 20 and head 50 cost 70 in all. If the first one kills, Health
    // records a body shot and ignores the second.
    target->TakeDamage(damage.body, hit.point, DeathBy::bodyShot);
    if (hit.collider->name() == kHeadCollider) {
        target->TakeDamage(damage.head, hit.point, DeathBy::headShot);
        result.headShot = true;
    }
    // Reached after the damage, so a target killed by this very shot is still pushed.
    if (Rigidbody* body = hit.collider->attachedRigidbody())
        body->AddForce(Vector::Normalized(hit.point - origin) * kPushSpeed, ForceMode::VelocityChange);
    return result;
}

}  // namespace hb
