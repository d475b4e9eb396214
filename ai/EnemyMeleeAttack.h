#pragma once

#include "ai/EnemyAttack.h"

namespace hb {

// A guard that punches: once a second while it attacks. The punch animation's hit moment calls
// Hit, which hurts a player standing close in front.
class EnemyMeleeAttack : public EnemyAttack {
    HB_TYPE(EnemyMeleeAttack, EnemyAttack)

public:
    static void Describe(TypeBuilder<EnemyMeleeAttack>& type);

    static constexpr int kPunchDamage = 10;
    static constexpr float kPunchReach = 1.5f;
    static constexpr float kPunchHalfAngle = 60.0f;

    void Attack() override;
    void Punch();
    // The fist lands: from the animation event "Hit" of the punch.
    void Hit();
};

}  // namespace hb
