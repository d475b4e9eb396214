/*
 * Carries a melee swing from the request to the damage. Attack notes the damage and asks the
 * holder to strike, EnableMeleeAttack opens the hit volume, OnTriggerEnter hurts what it meets and
 * DisableMeleeAttack closes it. The damage and the victims are kept between these calls, so Attack
 * has to come before the volume opens.
 */
#include "combat/MeleeWeapon.h"

#include "combat/IDamageable.h"
#include "combat/RuntimeWeapon.h"
#include "combat/Weapon.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"

#include <algorithm>

namespace hb {

HB_REGISTER(MeleeWeapon);

void MeleeWeapon::Describe(TypeBuilder<MeleeWeapon>& type) {
    type.Field("meleeCollider", &MeleeWeapon::meleeCollider)
        .Operation("EnableMeleeAttack", &MeleeWeapon::EnableMeleeAttack)
        .Operation("DisableMeleeAttack", &MeleeWeapon::DisableMeleeAttack);
}

void MeleeWeapon::Validate(WiringCheck& check) const {
    if (!meleeCollider) check.Missing("meleeCollider");
}

void MeleeWeapon::OnEnable() {
    FindAudio();
    if (!meleeCollider) return;
    meleeCollider->isTrigger = true;
    // A model hidden in mid-swing comes back with its volume off.
    meleeCollider->SetEnabled(false);
}

AttackRequests MeleeWeapon::Attack(const WeaponInput&, RuntimeWeapon& weapon) {
    // OnTriggerEnter is handed no weapon, so the damage is kept for it here; a record without a
    // definition strikes for 0.
    swingDamage_ = weapon.weaponActual ? weapon.weaponActual->gunDamage : 0;
    return {.strike = true};
}

void MeleeWeapon::EnableMeleeAttack() {
    // Emptied before the volume goes on, so a target hurt by the last swing can be hurt again.
    struck_.clear();
    if (meleeCollider) meleeCollider->SetEnabled(true);
}

void MeleeWeapon::DisableMeleeAttack() {
    if (meleeCollider) meleeCollider->SetEnabled(false);
}

void MeleeWeapon::OnTriggerEnter(Collider& other) {
    // Trigger volumes (a guard's perception range, dormant ragdoll bones) are not bodies to strike.
    if (!meleeCollider || !meleeCollider->enabled() || other.isTrigger) return;
    IDamageable* target = other.gameObject().GetComponentInParent<IDamageable>();
    // The holder's own body is never struck.
    if (!target || target == gameObject().GetComponentInParent<IDamageable>(true)) return;
    if (target->IsDead()) return;
    // Compared by target, not by collider: a body whose arm and chest both enter the volume is
    // hurt once.
    if (std::any_of(struck_.begin(), struck_.end(), [target](const Ref<IDamageable>& hit) { return hit.get() == target; }))
        return;
    struck_.emplace_back(target);
    Vec3 point = other.ClosestPoint(meleeCollider->transform().position());
    target->TakeDamage(swingDamage_, point, Vector::Normalized(point - transform().position()));
}

}  // namespace hb
