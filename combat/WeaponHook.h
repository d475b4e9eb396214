#pragma once

#include "combat/IWeaponHolder.h"
#include "engine/events/ClassEvent.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace hb {

class AudioSource;
class ParticleSystem;
class PhysicMaterial;
struct RuntimeWeapon;
template <class T>
class TypeBuilder;

// The behaviour on a firearm's hand-held model. A shot is a ray from the main camera through the
// centre of the screen: body damage to whatever can take it, 100 more on a collider named "Head",
// a push on the hit body, muzzle flash, recoil, sound, camera shake and an impact effect, and
// noise that sends guards near the weapon or the impact towards the holder.
//
// It also owns the reload, which runs on the holder's component (so it survives hiding the
// model) until the holder's reload animation on layer 1 passes 90 percent.
class WeaponHook : public Component {
    HB_TYPE(WeaponHook, Component)

public:
    static constexpr float kRayLength = 100.0f;
    static constexpr int kHeadDamage = 100;
    static constexpr float kPushSpeed = 30.0f;
    static constexpr float kShotNoiseRadius = 15.0f;
    static constexpr float kImpactNoiseRadius = 4.0f;
    static constexpr float kShakeAmount = 0.5f;
    static constexpr float kShakeDuration = 0.001f;
    static constexpr float kReloadLeadSeconds = 0.1f;
    static constexpr float kActionDoneTime = 0.9f;
    static constexpr int kActionLayer = 1;

    static void Describe(TypeBuilder<WeaponHook>& type);

    Ref<Transform> lefhandIK;
    std::vector<Ref<ParticleSystem>> muzzleFlash;
    Ref<AudioSource> gunAudio;
    Ref<IWeaponHolder> states;
    // Raised on every hit of a collider named "Head"; shared by all weapon hooks.
    static const ClassEvent<>& OnHeadShot();

    void OnEnable() override;

    virtual void Attack();
    void Fire();
    void PlayShootEffect();
    void PlayImpactEffect(const std::shared_ptr<PhysicMaterial>& material, const Vec3& hitPoint, const Vec3& normal);
    void MakeNoise(float radius, const Vec3& hitPoint);
    void CheckForReloadOnFire();
    void CheckForReloadOnInput();
    void DecreamentAmmo();
    Sequence Reload();

protected:
    // Finds the holder and the sound source the first time the model is active under a holder.
    void FindHolder();
    RuntimeWeapon* HeldWeapon() const;
    // True while the holder's action layer (reload, strike) has not passed 90 percent.
    static bool ActionRunning(const IWeaponHolder& holder);

private:
    void StartReload();
    void HitTarget(const struct RaycastHit& hit, const Vec3& rayOrigin, const RuntimeWeapon& weapon);
};

}  // namespace hb
