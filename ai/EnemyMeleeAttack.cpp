/*
 * Times the punches of a guard in its attack state and applies their damage in a separate step.
 * Attack counts the seconds and Punch starts the animation; no damage is done until Hit runs,
 * which then tests where the target is.
 */
#include "ai/EnemyMeleeAttack.h"

#include "ai/EnemyStatesManager.h"
#include "combat/IDamageable.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace hb {

HB_REGISTER(EnemyMeleeAttack);

namespace {
constexpr int kPunchLayer = 2;
constexpr float kPunchFade = 0.5f;
}  // namespace

void EnemyMeleeAttack::Describe(TypeBuilder<EnemyMeleeAttack>& type) { type.Operation("Hit", &EnemyMeleeAttack::Hit); }

void EnemyMeleeAttack::Attack() {
    attackTimer += Time::deltaTime();
    // The timer starts at 1, so the first attack frame punches without a wait.
    if (attackTimer >= 1.0f) Punch();
}

void EnemyMeleeAttack::Punch() {
    Log::Info("punch");
    if (states && states->anim) states->anim->CrossFade("Punch", kPunchFade, kPunchLayer);
    attackTimer = 0.0f;
}

void EnemyMeleeAttack::Hit() {
    if (!states || !states->target || states->hasDied()) return;
    Transform& guard = transform();
    Vec3 toTarget = states->target->position() - guard.position();
    Vec3 flat(toTarget.x, 0.0f, toTarget.z);
    // Height is left out of the reach. A target 1 ahead and 1 aside is 1.41 away at 45 degrees and
    // is hit; 0.5 ahead and 1 aside is nearer, but at 63 degrees it is missed.
    if (glm::length(flat) > kPunchReach || Vector::Angle(guard.forward(), flat) > kPunchHalfAngle) return;
    IDamageable* victim = states->target->gameObject().GetComponentInParent<IDamageable>();
    if (victim && !victim->IsDead()) victim->TakeDamage(kPunchDamage);
}

}  // namespace hb
