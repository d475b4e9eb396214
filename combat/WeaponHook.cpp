/*
 * Fires a hand-held gun and does its reload arithmetic. Fire works out the reload request, plays
 * the shot's effects, resolves the hit through the main camera and makes noise at the impact and
 * at the weapon. It leaves the round count alone: the caller takes the round off after Attack
 * returns, and the reload checks count on that order.
 */
#include "combat/WeaponHook.h"

#include "combat/Gunshot.h"
#include "combat/ICameraShake.h"
#include "combat/IDamageable.h"
#include "combat/IImpactEffects.h"
#include "combat/RuntimeWeapon.h"
#include "combat/Weapon.h"
#include "combat/WeaponInput.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"

#include <algorithm>

namespace hb {

HB_REGISTER(WeaponHook);

void WeaponHook::Describe(TypeBuilder<WeaponHook>& type) { type.Field("lefhandIK", &WeaponHook::lefhandIK); }

// The event is a local static, built on the first call, so listeners can subscribe before any hook
// exists.
const ClassEvent<>& WeaponHook::OnHeadShot() {
    static const ClassEvent<> event;
    return event;
}

void WeaponHook::OnEnable() {
    FindAudio();
    // This runs each time the model is shown again, so without the clear the same particle systems
    // would be listed twice.
    muzzleFlash.clear();
    for (ParticleSystem* particles : gameObject().GetComponentsInChildren<ParticleSystem>(true)) muzzleFlash.emplace_back(particles);
}

void WeaponHook::FindAudio() {
    // A source that is already set is kept. This is separate from OnEnable so that MeleeWeapon can
    // find its sound without gathering muzzle flashes.
    if (!gunAudio) gunAudio = gameObject().GetComponentInChildren<AudioSource>(true);
}

AttackRequests WeaponHook::Attack(const WeaponInput& input, RuntimeWeapon& weapon) { return Fire(input, weapon); }

AttackRequests WeaponHook::Fire(const WeaponInput& input, RuntimeWeapon& weapon) {
    AttackRequests requests{.recoil = true, .reload = CheckForReloadOnFire(weapon)};
    PlayShootEffect();
    if (const Camera* camera = Camera::main()) {
        // Whole-number halves: a screen 1921 wide is aimed through x = 960.
        CameraRay ray = camera->ScreenPointToRay(Vec3(static_cast<float>(Screen::width() / 2),
                                                      static_cast<float>(Screen::height() / 2), 0.0f));
        Gunshot::Damage damage{.body = weapon.weaponActual->gunDamage, .head = kHeadDamage};
        // The holder is passed along so that Gunshot knows whose shot it is.
        const IDamageable* holder = gameObject().GetComponentInParent<IDamageable>();
        if (auto shot = Gunshot::Resolve(ray.origin, ray.direction, kRayLength, input.shootLayer, damage, holder)) {
            if (shot->headShot) OnHeadShot().Invoke();
            PlayImpactEffect(shot->hit.collider->sharedMaterial, shot->hit.point, shot->hit.normal);
            MakeNoise(kImpactNoiseRadius, shot->hit.point, input);
        }
    } else {
        Log::Error("A shot needs a main camera to aim through");
    }
    // Outside the camera and hit branches, so a shot that meets nothing is still heard around the
    // weapon.
    MakeNoise(kShotNoiseRadius, transform().position(), input);
    return requests;
}

void WeaponHook::PlayShootEffect() {
    for (const Ref<ParticleSystem>& particles : muzzleFlash)
        if (particles) particles->Play();
    if (gunAudio) gunAudio->Play();
    if (ICameraShake* shake = CachedInstance<ICameraShake>::Get()) shake->ShakeCamera(kShakeAmount, kShakeDuration);
}

void WeaponHook::PlayImpactEffect(const std::shared_ptr<PhysicMaterial>& material, const Vec3& hitPoint, const Vec3& normal) {
    IImpactEffects* effects = CachedInstance<IImpactEffects>::Get();
    if (!effects) return;
    const auto& surfaces = effects->SurfaceMaterials();
    auto found = std::find(surfaces.begin(), surfaces.end(), material);
    // The position in the surface list is the effect's kind: the third material gives 2. A
    // material that is not listed, or none at all, falls back to 0, the same kind as the first
    // entry.
    int kind = found == surfaces.end() ? 0 : static_cast<int>(found - surfaces.begin());
    effects->PlayImpactEffect(kind, hitPoint, normal);
}

void WeaponHook::MakeNoise(float radius, const Vec3& hitPoint, const WeaponInput& input) {
    // Listeners are searched around the sound, but they are sent to input.position, where the
    // holder stands, not to the impact.
    noiseListeners_.MakeNoise(scene(), hitPoint, radius, input.shootLayer, input.position);
}

bool WeaponHook::CheckForReloadOnFire(const RuntimeWeapon& weapon) {
    if (weapon.carryingAmmo <= 0) {
        Log::Info("out of ammo");
        return false;
    }
    // The round being fired is still counted here, so 1 means that the magazine is empty once this
    // shot is done.
    return weapon.curAmmo <= 1;
}

bool WeaponHook::CheckForReloadOnInput(const RuntimeWeapon& weapon) {
    // With 50 in reserve, 30 of 30 loaded is refused and 12 of 30 goes on.
    if (weapon.carryingAmmo < 1 || weapon.curAmmo == weapon.ammoPerMag) {
        Log::Info("out of ammo");
        return false;
    }
    return weapon.curAmmo <= weapon.weaponActual->ammoPerMag;
}

void WeaponHook::DecreamentAmmo(RuntimeWeapon& weapon) {
    // With 120 in reserve and 12 of 30 loaded, 18 rounds move, leaving 102 and 30. What leaves the
    // reserve enters the magazine, so the total stays the same.
    int moved = weapon.carryingAmmo < weapon.ammoPerMag ? weapon.carryingAmmo : weapon.ammoPerMag - weapon.curAmmo;
    weapon.carryingAmmo -= moved;
    weapon.curAmmo += moved;
}

}  // namespace hb
