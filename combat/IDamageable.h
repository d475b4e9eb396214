#pragma once

#include "combat/DeathBy.h"
#include "engine/math/MathTypes.h"

namespace hb {

// Something that takes damage. Attackers find it on the hit collider's object or its nearest
// ancestor and never talk to a character's controller directly.
class IDamageable {
public:
    virtual ~IDamageable() = default;

    virtual void SetImmortal(bool value) = 0;
    virtual bool Immortal() const = 0;
    virtual void SetIsDead(bool value) = 0;
    virtual bool IsDead() const = 0;
    virtual void SetStartingHealth(int value) = 0;
    virtual int StartingHealth() const = 0;
    virtual void SetCurrentHealth(int value) = 0;
    virtual int CurrentHealth() const = 0;

    virtual void TakeDamage(int damageAmount) = 0;
    virtual void TakeDamage(int damageAmount, const Vec3& damagePoint, DeathBy killBy) = 0;
    virtual void TakeDamage(int damageAmount, const Vec3& damagePoint, const Vec3& damageDirection) = 0;
};

}  // namespace hb
