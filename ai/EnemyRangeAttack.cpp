/*
 * Fires a guard's shots and plays the gun's sound and muzzle flash. Start finds the shooter's own
 * IDamageable and puts off the search for the gun; Fire then aims, plays the effects and resolves
 * the shot. The gun's parts are for show, so a shot does its damage without them.
 */
#include "ai/EnemyRangeAttack.h"

#include "ai/EnemyStatesManager.h"
#include "combat/Gunshot.h"
#include "combat/IDamageable.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hb {

HB_REGISTER(EnemyRangeAttack);

namespace {
constexpr const char* kGunName = "GUN";
constexpr float kWeaponSetupDelay = 1.0f;

// Draws points in the cube until one lies in the sphere, which spreads them evenly through it.
// About half the draws fit, so two tries are usual.
Vec3 InsideUnitSphere() {
    for (;;) {
        Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void EnemyRangeAttack::Describe(TypeBuilder<EnemyRangeAttack>& type) {
    type.Operation("Fire", &EnemyRangeAttack::Fire).Operation("SetupWeapon", &EnemyRangeAttack::SetupWeapon);
}

void EnemyRangeAttack::Start() {
    // The base class sets `states`, which SetupWeapon needs to reach the animator.
    EnemyAttack::Start();
    myDamage = gameObject().GetComponentInParent<IDamageable>();
    // The manager builds the model in its own Start, which may run after this one, so the hand is
    // looked for a second later.
    Invoke("SetupWeapon", kWeaponSetupDelay, [this] { SetupWeapon(); });
}

void EnemyRangeAttack::Attack() {}

void EnemyRangeAttack::SetupWeapon() {
    Animator* anim = states ? states->anim.get() : nullptr;
    Transform* hand = anim ? anim->GetBoneTransform(HumanBodyBones::RightHand) : nullptr;
    Transform* gun = hand ? hand->Find(kGunName) : nullptr;
    if (!gun) {
        Log::Error("Guard \"{}\": no \"GUN\" under the right hand of its model; it fires without a gun to show",
                   gameObject().PathInScene());
        return;
    }
    gunModel = &gun->gameObject();
    muzzleParticls = gun->gameObject().GetComponentInChildren<ParticleSystem>(true);
    gunAudio = gun->gameObject().GetComponent<AudioSource>();
}

void EnemyRangeAttack::Fire() {
    if (!states) return;
    if (states->anim) states->anim->CrossFade("Fire", 0.0f);
    Vec3 origin = transform().position() + kUp * kMuzzleLift;
    // Without a target the shot goes level along the guard's facing.
    Vec3 aim = origin + transform().forward();
    // The offset is at most 0.5 at the target whatever the distance, so the angle of error
    // shrinks: about 2.9 degrees at 10 units, 0.6 at 50.
    if (states->target) aim = states->target->position() + kUp * kAimLift + InsideUnitSphere() * kSpread;
    PlayGunEffect();
    Gunshot::Resolve(origin, aim - origin, kRange, Statics::Instance().guardShootLayer,
                     Gunshot::Damage{.body = kBodyDamage, .head = kHeadDamage}, myDamage);
    attackTimer = 0.0f;
}

void EnemyRangeAttack::PlayGunEffect() {
    if (gunAudio) gunAudio->Play();
    if (!muzzleParticls) return;
    // A flash left from the last shot is stopped first, so that this shot asks for its own.
    if (muzzleParticls->isPlaying()) muzzleParticls->Stop();
    muzzleParticls->Play();
}

}  // namespace hb
