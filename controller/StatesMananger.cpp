/*
 * Sets the player up and runs its work per frame and per physics step. Init has to come first,
 * since it fills the references and layer masks that the rest relies on. Tick and FixedTick store
 * their step in delta and then ask RunsFullUpdate, which may refresh the ground flag and decides
 * whether the mode allows more. Past that gate Tick handles animation, turning, the capsule,
 * picking up and reloading, while FixedTick sets the velocity and starts take-downs. Input arrives
 * in inp, and the methods share their flags through states.
 */
#include "controller/StatesMananger.h"

#include "combat/ResourecesManager.h"
#include "controller/AnimatorHook.h"
#include "controller/CharacterModel.h"
#include "controller/FootstepHandler.h"
#include "controller/IPlayerHud.h"
#include "controller/Inventory.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"

#include <limits>

namespace hb {

HB_REGISTER(StatesMananger);

void StatesMananger::Describe(TypeBuilder<StatesMananger>& type) {
    type.Field("modelPrefab", &StatesMananger::modelPrefab)
        .Field("resources", &StatesMananger::resources)
        .Field("stats", &StatesMananger::stats)
        .Field("w_manager", &StatesMananger::w_manager)
        .Field("curState", &StatesMananger::curState)
        .Field("debugAim", &StatesMananger::debugAim)
        .Operation("EnableMeleeAttack", &StatesMananger::EnableMeleeAttack)
        .Operation("DisableMeleeAttack", &StatesMananger::DisableMeleeAttack);
}

// The body, its collider and its animator are found on this object by Init; the model, the
// stats and the weapon registry come from the scene.
void StatesMananger::Validate(WiringCheck& check) const {
    if (!modelPrefab) check.Missing("modelPrefab");
    if (!stats) check.Missing("stats");
    if (!resources) check.Missing("resources");
    else if (!resources->runtime) check.Problem("resources", "has no \"runtime\" references to keep the carried weapons in");
    if (!GetComponent<Rigidbody>()) check.Problem("rigid", "needs a Rigidbody on the same object");
    if (!GetComponent<CapsuleCollider>()) check.Problem("controllerCollider", "needs a CapsuleCollider on the same object");
    if (!GetComponent<Animator>()) check.Problem("anim", "needs an Animator on the same object");
}

void StatesMananger::Init() {
    mTransform = &transform();
    rigid = GetComponent<Rigidbody>();
    if (rigid) {
        rigid->SetKinematic(false);
        // Infinite angular drag and the frozen rotation keep physics from turning the body;
        // RotationNormal turns the transform instead.
        rigid->angularDrag = std::numeric_limits<float>::infinity();
        rigid->constraints = RigidbodyConstraints::FreezeRotation;
    }
    controllerCollider = GetComponent<CapsuleCollider>();
    inventory = GetComponent<Inventory>();
    if (IPlayerHud* hud = CachedInstance<IPlayerHud>::Get()) hud->Init();
    // The order from here on matters: SetupRagdoll reads the model made by CreateModel, and
    // Init_WeaponManager needs the animator for the hand bone, the animator hook, the inventory
    // and the initialised resources.
    CreateModel();
    SetupRagdoll();
    ignoreLayers = LayerMask::AllExcept({GameLayers::kNoGround});
    // The ground ray starts above the feet, within the player's own shapes, so the player's layer
    // is left out here as well.
    ignoreForGroundLayers = LayerMask::AllExcept({GameLayers::kPlayer, GameLayers::kNoGround});
    if (resources) resources->Init();
    Init_WeaponManager();
}

void StatesMananger::CreateModel() {
    anim = GetComponent<Animator>();
    if (modelPrefab) {
        activeModel = &CharacterModel::Create(*modelPrefab, transform(), anim.get());
        SetLayerRecursively(*activeModel, gameObject().layer());
    }
    animHook = gameObject().AddComponent<AnimatorHook>();
    animHook->Init(*this);
    footStep_M = GetComponent<FootstepHandler>();
    if (footStep_M) footStep_M->Init(*this);
}

void StatesMananger::SetupRagdoll() {
    if (!activeModel) return;
    CharacterModel::Ragdoll ragdoll = CharacterModel::CollectRagdoll(*activeModel, rigid.get());
    ragdollColliders = std::move(ragdoll.colliders);
    ragdollRigids = std::move(ragdoll.rigids);
}

// More than a query: in the normal and airborne modes each call casts the ground ray and may move
// the player onto the hit. Cover and vaulting keep the last ground flag. In the normal mode the
// ray comes before the isInteracting test, so the flag stays current during a strike or a
// take-down.
bool StatesMananger::RunsFullUpdate() {
    switch (curState) {
        case player::CharStates::normal:
            states.onGround = OnGround();
            return !states.isInteracting;
        case player::CharStates::onAir:
            states.onGround = OnGround();
            return false;
        case player::CharStates::cover:
        case player::CharStates::vaulting:
            return false;
    }
    return false;
}

void StatesMananger::Tick(float d) {
    if (debugAim) states.isAiming = true;
    // Stored before the gate, because the take-down sequence reads delta while isInteracting stops
    // the rest of the tick.
    delta = d;
    if (!RunsFullUpdate()) return;
    AnimateAll();
    RotationNormal();
    HandleContollerCollider();
    HandlePick();
    HandleReload();
}

void StatesMananger::FixedTick(float d) {
    delta = d;
    if (!RunsFullUpdate()) return;
    if (states.isAiming) {
        MovementAiming();
        // Leaving here means that no take-down can start while the player aims.
        return;
    }
    MovementNormal();
    HandleTakeDown();
}

bool StatesMananger::OnGround() {
    if (!stats || !mTransform) return false;
    Vec3 origin = mTransform->position() + kUp * kGroundRayLift;
    RaycastHit hit;
    if (!Physics::Raycast(origin, -kUp, hit, stats->groundCheckDistance, ignoreForGroundLayers,
                          QueryTriggerInteraction::Ignore))
        return false;
    // Closes part of the gap on each call: with a delta of 0.02 the factor is 0.02 * 5 = 0.1, a
    // tenth of what remains.
    mTransform->SetPosition(Vector::Lerp(mTransform->position(), hit.point, delta * kGroundFollowRate));
    return true;
}

void StatesMananger::Move(float speed) {
    if (!rigid) return;
    // Drag brakes only a player on the ground with next to no input (a moveAmount of up to 0.05).
    // In the air it is 0, so it does not slow the fall.
    bool standing = inp.moveAmount <= kStopMoveAmount && states.onGround;
    rigid->drag = standing ? kStopDrag : 0.0f;
    if (states.onGround) rigid->SetVelocity(inp.moveDirection * (speed * inp.moveAmount));
}

void StatesMananger::MovementNormal() {
    if (!stats) return;
    float speed = stats->moveSpeed;
    if (states.isRunning) speed = stats->sprintSpeed;
    // Tested last, so crouching wins over running when both flags are set.
    if (states.isCrouching) speed = stats->crouchSpeed;
    Move(speed);
}

void StatesMananger::MovementAiming() {
    if (stats) Move(stats->aimSpeed);
}

void StatesMananger::RotationNormal() {
    if (!stats || !mTransform) return;
    // While aiming, rotateDirection is left as the input supplied it, so the player can face one
    // way and walk another.
    if (!states.isAiming) inp.rotateDirection = inp.moveDirection;
    Vec3 direction(inp.rotateDirection.x, 0.0f, inp.rotateDirection.z);
    // Without input the direction has no length and gives no heading; the current forward keeps
    // the player facing as it was.
    if (glm::length(direction) < 1e-5f) direction = mTransform->forward();
    Quat facing = Rotation::LookRotation(direction, kUp);
    // A rotateSpeed of 8 and a delta of 0.02 turn 0.16 of the way. The clamp stops a long frame
    // from turning past the goal.
    mTransform->SetRotation(Rotation::Slerp(mTransform->rotation(), facing, Mathf::Clamp01(stats->rotateSpeed * delta)));
}

void StatesMananger::HandleContollerCollider() {
    if (!stats || !controllerCollider) return;
    // The value is the height of the capsule's centre; its own length is not changed here.
    controllerCollider->center.y = states.isCrouching ? stats->crouchColHieght : stats->normalColHieght;
}

void StatesMananger::AnimateAll() {
    if (!anim) return;
    const Statics& names = Statics::Instance();
    anim->SetBool(names.aimHash, states.isAiming);
    anim->SetBool(names.crouchHash, states.isCrouching);
    anim->SetBool(names.runHash, states.isRunning);
    anim->SetBool(names.groundedHash, !states.onGround);
    if (states.isAiming) AnimationAiming();
    else AnimationsNormal();
}

// Like AnimationsNormal, this uses anim unchecked and counts on the test in AnimateAll.
void StatesMananger::AnimationAiming() {
    const Statics& names = Statics::Instance();
    anim->SetFloat(names.verticalHash, inp.vertical, 0.2f, Time::deltaTime());
    anim->SetFloat(names.horizontalHash, inp.horizontal, 0.2f, Time::deltaTime());
}

void StatesMananger::AnimationsNormal() {
    const Statics& names = Statics::Instance();
    anim->SetFloat(names.verticalHash, inp.moveAmount, 0.15f, delta);
    // Outside aiming the player turns towards its movement, so the forward amount alone describes
    // the walk and the sideways value fades to 0.
    anim->SetFloat(names.horizontalHash, 0.0f, 0.15f, delta);
}

}  // namespace hb
