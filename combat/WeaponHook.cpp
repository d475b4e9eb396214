#include "combat/WeaponHook.h"

#include "combat/ICameraShake.h"
#include "combat/IAlertable.h"
#include "combat/IDamageable.h"
#include "combat/IImpactEffects.h"
#include "combat/RuntimeWeapon.h"
#include "combat/Weapon.h"
#include "combat/WeaponsManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"

#include <algorithm>

namespace hb {

HB_REGISTER(WeaponHook);

void WeaponHook::Describe(TypeBuilder<WeaponHook>& type) { type.Field("lefhandIK", &WeaponHook::lefhandIK); }

const ClassEvent<>& WeaponHook::OnHeadShot() {
    static const ClassEvent<> event;
    return event;
}

void WeaponHook::OnEnable() {
    FindHolder();
    muzzleFlash.clear();
    for (ParticleSystem* particles : gameObject().GetComponentsInChildren<ParticleSystem>(true)) muzzleFlash.emplace_back(particles);
}

void WeaponHook::FindHolder() {
    if (states) return;
    states = gameObject().GetComponentInParent<IWeaponHolder>(true);
    if (states) gunAudio = gameObject().GetComponentInChildren<AudioSource>(true);
}

RuntimeWeapon* WeaponHook::HeldWeapon() const { return states ? states->Weapons().curWeapon.get() : nullptr; }

void WeaponHook::Attack() { Fire(); }

void WeaponHook::Fire() {
    RuntimeWeapon* weapon = HeldWeapon();
    if (!weapon || !weapon->weaponActual) return;
    CheckForReloadOnFire();
    PlayShootEffect();
    if (const Camera* camera = Camera::main()) {
        CameraRay ray = camera->ScreenPointToRay(Vec3(static_cast<float>(Screen::width() / 2),
                                                      static_cast<float>(Screen::height() / 2), 0.0f));
        RaycastHit hit;
        if (Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, states->ShootLayer())) {
            HitTarget(hit, ray.origin, *weapon);
            PlayImpactEffect(hit.collider->sharedMaterial, hit.point, hit.normal);
        }
    } else {
        Log::Error("A shot needs a main camera to aim through");
    }
    MakeNoise(kShotNoiseRadius, transform().position());
}

void WeaponHook::HitTarget(const RaycastHit& hit, const Vec3& rayOrigin, const RuntimeWeapon& weapon) {
    IDamageable* target = hit.collider->gameObject().GetComponentInParent<IDamageable>();
    if (!target || target->IsDead()) return;
    target->TakeDamage(weapon.weaponActual->gunDamage, hit.point, DeathBy::bodyShot);
    if (hit.collider->name() == "Head") {
        target->TakeDamage(kHeadDamage, hit.point, DeathBy::headShot);
        OnHeadShot().Invoke();
    }
    // Away from the shooter: the shot carries the body along its own direction.
    if (Rigidbody* body = hit.collider->attachedRigidbody())
        body->AddForce(Vector::Normalized(hit.point - rayOrigin) * kPushSpeed, ForceMode::VelocityChange);
}

void WeaponHook::PlayShootEffect() {
    for (const Ref<ParticleSystem>& particles : muzzleFlash)
        if (particles) particles->Play();
    states->RecoilAnim();
    if (gunAudio) gunAudio->Play();
    if (ICameraShake* shake = CachedInstance<ICameraShake>::Get()) shake->ShakeCamera(kShakeAmount, kShakeDuration);
}

void WeaponHook::PlayImpactEffect(const std::shared_ptr<PhysicMaterial>& material, const Vec3& hitPoint, const Vec3& normal) {
    if (IImpactEffects* effects = CachedInstance<IImpactEffects>::Get()) {
        const auto& surfaces = effects->SurfaceMaterials();
        auto found = std::find(surfaces.begin(), surfaces.end(), material);
        int kind = found == surfaces.end() ? 0 : static_cast<int>(found - surfaces.begin());
        effects->PlayImpactEffect(kind, hitPoint, normal);
    }
    MakeNoise(kImpactNoiseRadius, hitPoint);
}

void WeaponHook::MakeNoise(float radius, const Vec3& hitPoint) {
    if (!states) return;
    Vec3 holderPosition = states->SequenceOwner().transform().position();
    for (Collider* collider : Physics::OverlapSphere(hitPoint, radius, states->ShootLayer()))
        if (IAlertable* guard = collider->gameObject().GetComponentInParent<IAlertable>()) guard->ToAlert(holderPosition);
}

void WeaponHook::CheckForReloadOnFire() {
    RuntimeWeapon* weapon = HeldWeapon();
    if (!weapon) return;
    if (weapon->carryingAmmo <= 0) {
        Log::Info("out of ammo");
        return;
    }
    if (weapon->curAmmo > 1) return;
    StartReload();
}

void WeaponHook::CheckForReloadOnInput() {
    RuntimeWeapon* weapon = HeldWeapon();
    if (!weapon || !weapon->weaponActual) return;
    if (weapon->carryingAmmo < 1 || weapon->curAmmo == weapon->ammoPerMag) {
        Log::Info("out of ammo");
        return;
    }
    if (weapon->curAmmo > weapon->weaponActual->ammoPerMag) return;
    StartReload();
}

void WeaponHook::StartReload() {
    states->PlayReloadAnimation();
    states->SetOnReload(true);
    states->SetHandsIKDisabled(true);
    states->SequenceOwner().StartSequence(Reload());
}

bool WeaponHook::ActionRunning(const IWeaponHolder& holder) {
    const Animator* animator = holder.HolderAnimator();
    return animator && animator->GetCurrentAnimatorStateInfo(kActionLayer).normalizedTime <= kActionDoneTime;
}

Sequence WeaponHook::Reload() {
    // The sequence belongs to the holder; the hook may be gone by the time it ends.
    Ref<WeaponHook> self = this;
    Ref<IWeaponHolder> holder = states;
    co_await wait(kReloadLeadSeconds);
    while (holder && ActionRunning(*holder)) co_await next_frame();
    if (!holder) co_return;
    holder->SetHandsIKDisabled(false);
    holder->SetOnReload(false);
    if (self) self->DecreamentAmmo();
}

void WeaponHook::DecreamentAmmo() {
    RuntimeWeapon* weapon = HeldWeapon();
    if (!weapon) return;
    int moved = weapon->carryingAmmo < weapon->ammoPerMag ? weapon->carryingAmmo : weapon->ammoPerMag - weapon->curAmmo;
    weapon->carryingAmmo -= moved;
    weapon->curAmmo += moved;
}

}  // namespace hb
