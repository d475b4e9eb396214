#pragma once

#include "combat/NoiseListeners.h"
#include "combat/WeaponRequests.h"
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
struct WeaponInput;
template <class T>
class TypeBuilder;

// The behaviour on a firearm's hand-held model. A shot is a Gunshot along the ray from the main
// camera through the centre of the screen: the weapon's damage on a body, 100 more on a collider
// named "Head", a push on the hit body; then muzzle flash, sound, camera shake and an impact
// effect, and noise that sends guards near the weapon or the impact towards the holder.
//
// It knows its holder only through what an attack is handed (the holder's WeaponInput and the
// carried weapon) and asks for the rest in the AttackRequests it returns: the recoil, and a
// reload when the magazine runs low. The holder runs the reload and calls DecreamentAmmo at its
// end.
class WeaponHook : public Component {
    HB_TYPE(WeaponHook, Component)

public:
    static constexpr float kRayLength = 100.0f;
    static constexpr int kHeadDamage = 100;
    static constexpr float kShotNoiseRadius = 15.0f;
    static constexpr float kImpactNoiseRadius = 4.0f;
    static constexpr float kShakeAmount = 0.5f;
    static constexpr float kShakeDuration = 0.001f;

    static void Describe(TypeBuilder<WeaponHook>& type);

    Ref<Transform> lefhandIK;
    std::vector<Ref<ParticleSystem>> muzzleFlash;
    Ref<AudioSource> gunAudio;
    // Raised on every hit of a living target on a collider named "Head"; shared by all weapon hooks.
    static const ClassEvent<>& OnHeadShot();

    void OnEnable() override;

    virtual AttackRequests Attack(const WeaponInput& input, RuntimeWeapon& weapon);
    AttackRequests Fire(const WeaponInput& input, RuntimeWeapon& weapon);
    void PlayShootEffect();
    void PlayImpactEffect(const std::shared_ptr<PhysicMaterial>& material, const Vec3& hitPoint, const Vec3& normal);
    // Every guard with a collider in the sphere is sent to look at the holder's position.
    void MakeNoise(float radius, const Vec3& hitPoint, const WeaponInput& input);
    // True when the shot that uses the last round should start a reload ("out of ammo" when the
    // reserve is empty).
    static bool CheckForReloadOnFire(const RuntimeWeapon& weapon);
    // True when the player's reload request should start a reload ("out of ammo" when there is
    // nothing to load or no room for it).
    static bool CheckForReloadOnInput(const RuntimeWeapon& weapon);
    // Moves rounds from the reserve into the magazine at the end of a reload.
    static void DecreamentAmmo(RuntimeWeapon& weapon);

protected:
    // The sound source is found the first time the model is active.
    void FindAudio();

private:
    NoiseListeners noiseListeners_;
};

}  // namespace hb
