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

void WeaponsManager::Describe(TypeBuilder<WeaponsManager>& type) {
    type.Field("mainWeapon_ids", &WeaponsManager::mainWeapon_ids).Field("takeDownLayer", &WeaponsManager::takeDownLayer);
}

bool WeaponsManager::HasWeapon() const { return curWeapon && curWeapon->weaponActual; }

void WeaponsManager::Init(IWeaponHolder& owner) { states = &owner; }

void WeaponsManager::Tick() {
    if (!states || !HasWeapon()) return;
    HandleNextWeapon();
    HandleAttack();
    Ref<ITakeDownTarget> found;
    states->SetCanTakeDown(HandleTakeDown(found));
    takeDownEnemy = found;
}

void WeaponsManager::HandleNextWeapon() {
    if (!states->NextWeaponInput() || m_weapons.empty()) return;
    if (curWeapon->_instance) curWeapon->_instance->SetActive(false);
    int next = (curretWeaponIndex + 1) % static_cast<int>(m_weapons.size());
    const auto& candidate = m_weapons[static_cast<size_t>(next)];
    curretWeaponIndex = candidate && candidate->weaponActual && candidate->weaponActual->hasWeapon ? next : 0;
    states->SequenceOwner().StartSequence(ChangeWeapon());
}

void WeaponsManager::HandleAttack() {
    timer += states->Delta();
    if (timer < curWeapon->weaponActual->fireRate || !states->FireInput() || !states->IsAiming()) return;
    if (curWeapon->weaponHook) curWeapon->weaponHook->Attack();
    --curWeapon->curAmmo;
    timer = 0.0f;
}

bool WeaponsManager::HandleTakeDown(Ref<ITakeDownTarget>& enemy) {
    const Transform& owner = states->SequenceOwner().transform();
    RaycastHit hit;
    enemy = nullptr;
    if (Physics::Raycast(owner.position() + kUp * kProbeLift, owner.forward(), hit, kProbeLength, takeDownLayer))
        enemy = hit.collider->gameObject().GetComponentInParent<ITakeDownTarget>();
    if (!enemy || !HasWeapon() || curWeapon->weaponActual->weaponType != Weapon::kTakeDownType) return false;
    const auto* guard = dynamic_cast<const Component*>(enemy.get());
    const Transform* body = states->BodyTransform();
    if (!guard || !body) return false;
    Vec3 toGuard = Vector::Normalized(guard->transform().position() - body->position());
    return Vector::Angle(toGuard, guard->transform().forward()) < kTakeDownAngle;
}

Sequence WeaponsManager::ChangeWeapon() {
    Ref<IWeaponHolder> owner = states;
    owner->SetHandsIKDisabled(true);
    owner->SetOnReload(true);
    owner->EquipeRuntimeWeapon(m_weapons[static_cast<size_t>(curretWeaponIndex)]);
    co_await wait(kChangeSeconds);
    if (!owner) co_return;
    owner->SetOnReload(false);
    owner->SetHandsIKDisabled(false);
}

}  // namespace hb
