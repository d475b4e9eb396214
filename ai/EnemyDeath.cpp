// A guard's body and its end: the model is built under the guard with its bones lying dormant
// (triggers, kinematic bodies); a take-down plays the victim's animation and then kills; a death
// lets the bones fall as a ragdoll, tells whoever counts kills, and removes the guard later.
#include "ai/EnemyStatesManager.h"
#include "controller/CharacterModel.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace hb {

namespace {
constexpr int kActionsLayer = 2;
constexpr float kTakeDownSettle = 0.1f;
constexpr float kTakeDownDone = 0.9f;
}  // namespace

void EnemyStatesManager::CreateModel() {
    if (modelPrefab) activeModel = &CharacterModel::Create(*modelPrefab, transform(), anim.get());
    bodyCollider = gameObject().GetComponentInChildren<CapsuleCollider>(true);
}

void EnemyStatesManager::SetupRagdoll() {
    ragdollColliders.clear();
    ragdollRigids.clear();
    if (!activeModel) return;
    CharacterModel::Ragdoll ragdoll = CharacterModel::CollectRagdoll(*activeModel, rigid.get());
    ragdollColliders = std::move(ragdoll.colliders);
    ragdollRigids = std::move(ragdoll.rigids);
    for (const Ref<Rigidbody>& body : ragdollRigids) body->gameObject().SetLayer(GameLayers::kDormantRagdoll);
    for (const Ref<Collider>& collider : ragdollColliders)
        if (collider) collider->isTrigger = true;
}

void EnemyStatesManager::EnableRagdoll() {
    if (anim) anim->SetEnabled(false);
    for (const Ref<Collider>& collider : ragdollColliders) {
        if (!collider) continue;
        collider->isTrigger = false;
        // Live bones fall on the floor and walls, which the dormant layer never meets.
        collider->gameObject().SetLayer(gameObject().layer());
        if (Rigidbody* body = collider->attachedRigidbody()) {
            body->SetVelocity(Vec3(0.0f));
            body->SetKinematic(false);
        }
    }
}

void EnemyStatesManager::TakeDown(int takeDown) {
    if (!activeAI) return;
    // With its capsule off nothing holds the guard up: it slides on with the push, not down.
    if (rigid) {
        rigid->SetVelocity(nav ? nav->velocity() * 2.0f : Vec3(0.0f));
        rigid->useGravity = false;
    }
    StopAI("takedown");
    if (anim) anim->SetInteger(Statics::Instance().takeDownHash, takeDown);
    if (bodyCollider) bodyCollider->SetEnabled(false);
    if (nav) nav->SetEnabled(false);
    StartSequence(TakeDownToDieState());
}

Sequence EnemyStatesManager::TakeDownToDieState() {
    co_await wait(kTakeDownSettle);
    // Without the actions layer there is no victim animation to wait for.
    while (anim && anim->enabled() && anim->layerCount() > kActionsLayer &&
           anim->GetCurrentAnimatorStateInfo(kActionsLayer).normalizedTime <= kTakeDownDone)
        co_await next_frame();
    Die(DeathBy::takedown);
}

void EnemyStatesManager::Die() { Die(DeathBy::any); }

void EnemyStatesManager::Die(DeathBy deathBy) {
    if (died_) return;
    died_ = true;
    if (bodyCollider) bodyCollider->SetEnabled(false);
    EnableRagdoll();
    StopAI(deathBy == DeathBy::takedown ? "takedown" : "killed");
    if (nav) nav->speed = 0.0f;
    // The bones fall on their own; the guard's own body stays where it died.
    if (rigid) rigid->SetKinematic(true);
    OnEnemyKilled.Invoke(deathBy, curStates, *this);
    Destroy(gameObject(), kRemoveAfterDeath);
}

}  // namespace hb
