/*
 * Runs the held weapon for one frame and reports what the holder should do about it. Tick does
 * nothing without a weapon; otherwise it switches, attacks and probes for a take-down, in that
 * order. The steps share curWeapon, which the switch may replace before the attack reads it, and
 * the timer that spaces attacks.
 */
#include "combat/WeaponsManager.h"

#include "combat/Weapon.h"
#include "combat/WeaponHook.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace hb {

HB_REGISTER(WeaponsManager);

// Only the starting ids and the probe's layer come from data; the other members are state of the
// running game.
void WeaponsManager::Describe(TypeBuilder<WeaponsManager>& type) {
    type.Field("mainWeapon_ids", &WeaponsManager::mainWeapon_ids).Field("takeDownLayer", &WeaponsManager::takeDownLayer);
}

bool WeaponsManager::HasWeapon() const { return curWeapon && curWeapon->weaponActual; }

void WeaponsManager::Hold(const std::shared_ptr<RuntimeWeapon>& weapon) {
    // Nothing to hold leaves the current weapon in place. The previous model is not hidden here,
    // so the caller does that first.
    if (!weapon) return;
    if (weapon->_instance) weapon->_instance->SetActive(true);
    curWeapon = weapon;
}

WeaponRequests WeaponsManager::Tick(const WeaponInput& input) {
    WeaponRequests requests;
    if (!HasWeapon()) return requests;
    requests.changedWeapon = HandleNextWeapon(input);
    requests.attack = HandleAttack(input);
    requests.canTakeDown = HandleTakeDown(input, takeDownEnemy);
    return requests;
}

// The new weapon is held at once, so this tick's attack already uses it.
bool WeaponsManager::HandleNextWeapon(const WeaponInput& input) {
    if (!input.nextWeapon || m_weapons.empty()) return false;
    // Hidden before Hold shows the next one: when the choice falls on the same weapon, the reverse
    // order would leave its model off.
    if (curWeapon->_instance) curWeapon->_instance->SetActive(false);
    int next = (curretWeaponIndex + 1) % static_cast<int>(m_weapons.size());
    const auto& candidate = m_weapons[static_cast<size_t>(next)];
    // An entry that is not owned sends the cycle back to index 0 instead of looking further. With
    // three owned weapons, index 2 also wraps to 0.
    curretWeaponIndex = candidate && candidate->weaponActual && candidate->weaponActual->hasWeapon ? next : 0;
    Hold(m_weapons[static_cast<size_t>(curretWeaponIndex)]);
    return true;
}

AttackRequests WeaponsManager::HandleAttack(const WeaponInput& input) {
    // Time adds up even while the trigger is up, so the first shot after a pause comes at once. At
    // a fireRate of 0.1 and frames of 0.04 s, held fire shoots on the third frame, at 0.12.
    timer += input.delta;
    if (timer < curWeapon->weaponActual->fireRate || !input.fire || !input.aiming) return {};
    AttackRequests requests;
    if (curWeapon->weaponHook) requests = curWeapon->weaponHook->Attack(input, *curWeapon);
    // Taken off after Attack, whose reload check expects the fired round still in the magazine.
    --curWeapon->curAmmo;
    timer = 0.0f;
    return requests;
}

bool WeaponsManager::HandleTakeDown(const WeaponInput& input, Ref<ITakeDownTarget>& enemy) {
    RaycastHit hit;
    // Cleared first so that a guard out of reach is not remembered. A guard that is found stays in
    // enemy even when the answer is false.
    enemy = nullptr;
    if (Physics::Raycast(input.position + kUp * kProbeLift, input.forward, hit, kProbeLength, takeDownLayer))
        enemy = hit.collider->gameObject().GetComponentInParent<ITakeDownTarget>();
    if (!enemy || !HasWeapon() || curWeapon->weaponActual->weaponType != Weapon::kTakeDownType) return false;
    // ITakeDownTarget is an interface; the cast to Component gives access to the guard's
    // transform.
    const auto* guard = dynamic_cast<const Component*>(enemy.get());
    if (!guard || !input.bodyPosition) return false;
    Vec3 toGuard = Vector::Normalized(guard->transform().position() - *input.bodyPosition);
    // The angle is small when the body is behind the guard: straight behind gives 0 and is
    // allowed, beside gives 90 and in front 180, both refused.
    return Vector::Angle(toGuard, guard->transform().forward()) < kTakeDownAngle;
}

}  // namespace hb
