#pragma once

#include "combat/IDamageable.h"
#include "combat/Ikillable.h"
#include "engine/events/EventList.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// The hit points of a character, on its root object. Damage is ignored while immortal or once
// dead; the death is passed, once, to the Ikillable on this object or its nearest ancestor and
// then announced through OnDeath. Health is not clamped: it may go below zero, and a negative
// amount raises it.
class Health : public Component, public IDamageable {
    HB_TYPE(Health, Component)

public:
    static void Describe(TypeBuilder<Health>& type);

    bool immortal = false;
    bool isDead = false;
    int currentHealth = 0;
    int startingHealth = 100;
    EventList OnDeath;
    EventList OnTakeDamage;

    void Start() override;
    void Validate(WiringCheck& check) const override;

    void SetImmortal(bool value) override { immortal = value; }
    bool Immortal() const override { return immortal; }
    void SetIsDead(bool value) override { isDead = value; }
    bool IsDead() const override { return isDead; }
    void SetStartingHealth(int value) override { startingHealth = value; }
    int StartingHealth() const override { return startingHealth; }
    void SetCurrentHealth(int value) override { currentHealth = value; }
    int CurrentHealth() const override { return currentHealth; }

    void TakeDamage(int damageAmount) override;
    void TakeDamage(int damageAmount, const Vec3& damagePoint, DeathBy killBy) override;
    void TakeDamage(int damageAmount, const Vec3& damagePoint, const Vec3& damageDirection) override;

    void Die();
    void Die(DeathBy kill);

private:
    // False when the hit is ignored; otherwise the damage is taken and OnTakeDamage raised.
    bool AcceptDamage(int damageAmount);
    bool IsLethal() const { return currentHealth <= 0; }
    // Marks the death and hands it on; `handOn` calls the controller's overload.
    template <class HandOn>
    void Kill(HandOn handOn);
    Ikillable* FindKillable() const;
};

}  // namespace hb
