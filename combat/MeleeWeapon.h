#pragma once

#include "combat/WeaponHook.h"

#include <vector>

namespace hb {

class Collider;
class IDamageable;

// The behaviour on a melee weapon's model: a strike instead of a shot. The attack asks the holder
// to strike (its "attack" animation, held as interacting until the strike has nearly finished).
// The hit volume is a trigger that stays off except while the strike animation switches it on;
// while it is on, each thing that can take damage is struck once per swing, for the weapon's
// damage, when the volume meets one of its solid colliders.
class MeleeWeapon : public WeaponHook {
    HB_TYPE(MeleeWeapon, WeaponHook)

public:
    static void Describe(TypeBuilder<MeleeWeapon>& type);

    Ref<Collider> meleeCollider;

    void OnEnable() override;
    void Validate(WiringCheck& check) const override;
    void OnTriggerEnter(Collider& other) override;

    AttackRequests Attack(const WeaponInput& input, RuntimeWeapon& weapon) override;
    void EnableMeleeAttack();
    void DisableMeleeAttack();

private:
    int swingDamage_ = 0;                   // the damage of the weapon whose attack began this swing
    std::vector<Ref<IDamageable>> struck_;  // this swing's victims
};

}  // namespace hb
