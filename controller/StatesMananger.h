#pragma once

#include "combat/Ikillable.h"
#include "combat/ResourecesManager.h"
#include "combat/WeaponsManager.h"
#include "controller/CharStates.h"
#include "controller/ControllerStates.h"
#include "controller/ControllerStats.h"
#include "controller/InputVariables.h"
#include "engine/data/Template.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

class Animator;
class AnimatorHook;
class CapsuleCollider;
class Collider;
class FootstepHandler;
class Inventory;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;

// The player character: its body, capsule, animator and model, its state records and its
// weapon list. It has no clock of its own: the input handler calls Init once, Tick each frame
// and FixedTick each physics step.
//
// Movement sets the body's whole velocity while on the ground (so the player neither slides nor
// falls there) and leaves it to gravity in the air. The ground check is a ray from 0.8 above the
// feet, `groundCheckDistance` long, that also eases the player onto what it finds, which lifts
// it up steps lower than 0.8.
//
// Its actions (StatesManangerActions.cpp): interactions, the take-down from behind, the slow
// motion after a head shot and the ragdoll on death.
//
// It also carries the weapons (StatesManangerWeapons.cpp): at set-up it arms the player with the
// current level's mission weapons, one model each in the right hand. Each frame it hands the
// weapons its input (TickWeapons) and applies what they ask in return: the weapon change, the
// recoil, the reload and the melee strike, whose timed sequences run here so that they outlive
// hiding a weapon's model.
class StatesMananger : public Component, public Ikillable {
    HB_TYPE(StatesMananger, Component)

public:
    static constexpr float kGroundRayLift = 0.8f;
    static constexpr float kGroundFollowRate = 5.0f;
    static constexpr float kStopDrag = 4.0f;
    static constexpr float kStopMoveAmount = 0.05f;
    static constexpr float kChangeSeconds = 1.5f;
    // A reload or a strike lasts at least this long, then until the action layer's state passes
    // kActionDoneTime of its length.
    static constexpr float kActionLeadSeconds = 0.1f;
    static constexpr float kActionDoneTime = 0.9f;
    static constexpr int kActionLayer = 1;

    static void Describe(TypeBuilder<StatesMananger>& type);
    void Validate(WiringCheck& check) const override;

    std::shared_ptr<Template> modelPrefab;
    std::shared_ptr<ResourecesManager> resources;
    ControllerStates states;
    std::shared_ptr<ControllerStats> stats;
    InputVariables inp;
    Ref<AnimatorHook> animHook;
    Ref<FootstepHandler> footStep_M;
    WeaponsManager w_manager;
    Ref<Inventory> inventory;
    Ref<Animator> anim;
    Ref<GameObject> activeModel;
    Ref<Rigidbody> rigid;
    Ref<CapsuleCollider> controllerCollider;
    std::vector<Ref<Collider>> ragdollColliders;
    std::vector<Ref<Rigidbody>> ragdollRigids;
    LayerMask ignoreLayers;
    LayerMask ignoreForGroundLayers;
    Ref<Transform> mTransform;
    player::CharStates curState = player::CharStates::normal;
    float delta = 0.0f;
    bool debugAim = false;
    bool canTakeDown = false;

    void Init();
    void CreateModel();
    void SetupRagdoll();
    // The detection light's verdict: the player runs while some guard is not on patrol.
    void SetRunning(bool running) { states.isRunning = running; }
    void Tick(float d);
    void FixedTick(float d);
    bool OnGround();
    void MovementNormal();
    void MovementAiming();
    void RotationNormal();
    void HandleContollerCollider();
    void AnimateAll();
    void AnimationsNormal();
    void AnimationAiming();
    void HandlePick();
    void HandleTakeDown();
    Sequence ResetFromTakeDownState(Ref<Transform> enemyTrans);
    void OnHeadShot();
    Sequence HeadShotTimeShift(float strength);
    void Die(DeathBy kiledBy) override;
    void Die() override;
    void EnableRagdoll();
    void OnEnable() override;
    void OnDisable() override;

    void Init_WeaponManager();
    void CreateRuntimeWeapon(const std::string& id, std::shared_ptr<RuntimeWeapon>& r_w_m);
    void EquipeRuntimeWeapon(const std::shared_ptr<RuntimeWeapon>& rw);
    void HandleReload();
    void AddNewWeapon() {}
    // Called by the strike animation's events; passed on to a held melee weapon.
    void EnableMeleeAttack();
    void DisableMeleeAttack();
    // The weapons' part of the frame, called last by the input handler.
    void TickWeapons();
    Sequence ChangeWeapon();
    Sequence Reload();
    Sequence AttackRest();

private:
    // The player's model and weapons share its layer, which its own shots leave out.
    static void SetLayerRecursively(GameObject& object, int layer);
    // The ids the scene's mission list gives the current level, and where they were set.
    std::vector<std::string> MissionWeaponIds(std::string& source) const;
    // False when the mode runs nothing further than (at most) the ground check.
    bool RunsFullUpdate();
    void Move(float speed);
    // A slow motion cut short (the player switched off mid-way) must not leave the game slowed.
    void RestoreTimeScale();
    WeaponInput WeaponsInput() const;
    void ApplyWeaponRequests(const WeaponRequests& requests);
    void StartReload();
    void StartStrike();
    // True while the action layer (reload, strike) has not passed kActionDoneTime.
    bool ActionRunning() const;
    // Both hand IK goals off (true) or back on (false).
    void SetHandsIKDisabled(bool disabled);
    void RecoilAnim();
    void PlayReloadAnimation();
    // Stops the movement floats at once and sets the animation trigger "attack".
    void PlayStrikeAnimation();
    int runningTimeShifts_ = 0;
};

}  // namespace hb
