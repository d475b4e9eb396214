#pragma once

#include "ai/EnemyAttack.h"

namespace hb {

class AudioSource;
class GameObject;
class IDamageable;
class ParticleSystem;

// A guard with a gun. Its attack step times nothing: the aiming animation calls Fire at its
// trigger moment, and each shot is a Gunshot at the target with some spread, on a mask that
// holds the player's layer: the player's own shots pass through his body, the guards' meet it.
class EnemyRangeAttack : public EnemyAttack {
    HB_TYPE(EnemyRangeAttack, EnemyAttack)

public:
    static void Describe(TypeBuilder<EnemyRangeAttack>& type);

    static constexpr float kMuzzleLift = 2.0f;
    static constexpr float kAimLift = 1.5f;
    static constexpr float kSpread = 0.5f;
    static constexpr float kRange = 100.0f;
    static constexpr int kBodyDamage = 10;
    static constexpr int kHeadDamage = 5;

    Ref<GameObject> gunModel;
    Ref<ParticleSystem> muzzleParticls;
    Ref<AudioSource> gunAudio;
    IDamageable* myDamage = nullptr;

    void Attack() override;
    void SetupWeapon();
    void Fire();
    void PlayGunEffect();

    // A model without a "GUN" under its right hand is reported here, when the gun is looked for.
    void Start() override;
};

}  // namespace hb
