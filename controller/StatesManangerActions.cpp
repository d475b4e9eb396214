/*
 * Carries out the player's single actions: picking up, the take-down, the slow motion after a head
 * shot and dying. HandlePick and HandleTakeDown test input and state on the spot, while the
 * take-down and the slow motion continue as sequences over later frames. isInteracting holds back
 * the regular update during a take-down. The slow motion changes the global time scale, so a count
 * of running shifts tells OnDisable whether there is anything to restore.
 */
#include "combat/ITakeDownTarget.h"
#include "combat/IViewComfort.h"
#include "combat/WeaponHook.h"
#include "controller/IPlayerHud.h"
#include "controller/ISoundManager.h"
#include "controller/Interactive.h"
#include "controller/Inventory.h"
#include "controller/StatesMananger.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace hb {

namespace {
constexpr const char* kDefaultInteractLabel = "Interact";
constexpr int kActionsLayer = 2;
constexpr int kTakeDownStart = 0;
constexpr int kTakeDownEnd = 66;
constexpr float kTakeDownSettle = 0.1f;
constexpr float kTakeDownDone = 0.99f;
constexpr float kTakeDownCatchUp = 3.0f;
constexpr float kBaseStep = 0.02f;
constexpr float kHeadShotRush = 2.0f;
constexpr float kHeadShotRushTime = 0.2f;
constexpr float kHeadShotStandstill = 0.01f;
constexpr float kHeadShotRecovery = 3.0f;

// Scales the physics step together with time, so the number of steps per real second stays the
// same: at a scale of 0.5 the step is 0.01.
void SetTimeScale(float scale) {
    Time::SetTimeScale(scale);
    Time::SetFixedDeltaTime(scale * kBaseStep);
}
}  // namespace

void StatesMananger::HandlePick() {
    bool inRange = inventory && inventory->FirstInteractable();
    states.canPick = states.onGround && !states.onReload && !states.isInteracting && !states.isAiming && inRange;
    if (states.canPick && inp.interactInput) inventory->FirstInteractable()->Interact(*this);

    // Asked afresh, because Interact may have taken the object out of the list. With nothing left,
    // the default label is shown.
    Interactive* first = states.canPick && inventory ? inventory->FirstInteractable() : nullptr;
    std::string label = first ? first->interactionID : kDefaultInteractLabel;
    if (IPlayerHud* hud = CachedInstance<IPlayerHud>::Get()) hud->InteractiveButton(states.canPick || canTakeDown, label);
}

void StatesMananger::HandleTakeDown() {
    if (!canTakeDown || !inp.interactInput || states.isInteracting) return;
    ITakeDownTarget* enemy = w_manager.takeDownEnemy.get();
    // The probe found a guard this frame, but it may have gone since.
    if (enemy == nullptr) return;
    // The transform is reached through the Component side of the target; a target that is no
    // component starts nothing.
    auto* enemyComponent = dynamic_cast<Component*>(enemy);
    if (enemyComponent == nullptr) return;
    // Set before the sequence starts, so that interact input still held on the next step cannot
    // begin a second take-down.
    states.isInteracting = true;
    Ref<Transform> enemyTrans = &enemyComponent->transform();
    if (anim) anim->SetInteger(Statics::Instance().takeDownHash, kTakeDownStart);
    enemy->TakeDown(kTakeDownStart);
    StartSequence(ResetFromTakeDownState(enemyTrans));
    if (ISoundManager* sounds = CachedInstance<ISoundManager>::Get()) sounds->PlayTakeDownSound();
}

Sequence StatesMananger::ResetFromTakeDownState(Ref<Transform> enemyTrans) {
    // Gives the animator time to enter the take-down; read too early, the normalized time could
    // still be that of the state before.
    co_await wait(kTakeDownSettle);
    // Without an actions layer no animation would ever end the take-down and free the player.
    while (anim && anim->enabled() && anim->layerCount() > kActionsLayer &&
           anim->GetCurrentAnimatorStateInfo(kActionsLayer).normalizedTime <= kTakeDownDone) {
        if (enemyTrans && mTransform) {
            mTransform->SetRotation(enemyTrans->rotation());
            // One unit behind the guard: for a guard at (0, 0, 5) facing +z this is (0, 0, 4). The
            // player eases there, 6% of the gap per frame at a delta of 0.02.
            Vec3 behind = enemyTrans->position() - enemyTrans->forward();
            mTransform->SetPosition(Vector::Lerp(mTransform->position(), behind, Mathf::Clamp01(delta * kTakeDownCatchUp)));
        }
        co_await next_frame();
    }
    states.isInteracting = false;
    if (anim) anim->SetInteger(Statics::Instance().takeDownHash, kTakeDownEnd);
}

void StatesMananger::OnEnable() {
    WeaponHook::OnHeadShot().Subscribe(this, [this] { OnHeadShot(); });
}

void StatesMananger::OnDisable() {
    WeaponHook::OnHeadShot().Unsubscribe(this);
    RestoreTimeScale();
}

// The player's slow-motion strength eases both the rush and the standstill towards normal speed;
// at 0 a head shot leaves the time alone.
void StatesMananger::OnHeadShot() {
    const IViewComfort* comfort = CachedInstance<IViewComfort>::Get();
    float strength = comfort ? comfort->SlowMotionStrength() : 1.0f;
    if (strength > 0.0f) StartSequence(HeadShotTimeShift(strength));
}

// Each head shot runs a sequence of its own; whichever ends last leaves the time at normal speed.
Sequence StatesMananger::HeadShotTimeShift(float strength) {
    ++runningTimeShifts_;
    // The strength blends from normal speed: 0.5 gives a rush of 1.5 here and a slowest scale of
    // 0.505 below.
    SetTimeScale(Mathf::Lerp(1.0f, kHeadShotRush, strength));
    co_await wait(kHeadShotRushTime);
    // Sets the scale alone; the loop brings the physics step into line before it first yields.
    Time::SetTimeScale(Mathf::Lerp(1.0f, kHeadShotStandstill, strength));
    while (Time::timeScale() < 1.0f) {
        SetTimeScale(Time::timeScale() + delta * kHeadShotRecovery);
        co_await next_frame();
    }
    SetTimeScale(1.0f);
    // RestoreTimeScale may have reset the count while this sequence was waiting, and the test
    // keeps it from going below zero.
    if (runningTimeShifts_ > 0) --runningTimeShifts_;
}

void StatesMananger::RestoreTimeScale() {
    // With no shift running, the scale is left alone, so switching the player off does not
    // override one set elsewhere.
    if (runningTimeShifts_ == 0) return;
    runningTimeShifts_ = 0;
    SetTimeScale(1.0f);
}

// The kind of death makes no difference here: both overloads end in the ragdoll.
void StatesMananger::Die(DeathBy /*kiledBy*/) { EnableRagdoll(); }

void StatesMananger::Die() { EnableRagdoll(); }

void StatesMananger::EnableRagdoll() {
    // The animator goes off first, since it would otherwise keep posing the bones that physics is
    // about to move.
    if (anim) anim->SetEnabled(false);
    for (const Ref<Collider>& collider : ragdollColliders) {
        if (!collider) continue;
        collider->isTrigger = false;
        if (Rigidbody* body = collider->attachedRigidbody()) {
            // Clears old motion, so the body falls from rest.
            body->SetVelocity(Vec3(0.0f));
            body->SetKinematic(false);
        }
    }
}

}  // namespace hb
