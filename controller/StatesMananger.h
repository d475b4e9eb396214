#pragma once

#include "combat/IWeaponHolder.h"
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
// current level's mission weapons, one model each in the right hand, and it is the holder the
// weapons ask for input, animation and hand placement.
class StatesMananger : public Component, public IWeaponHolder, public Ikillable {
    HB_TYPE(StatesMananger, Component)

public:
    static constexpr float kGroundRayLift = 0.8f;
    static constexpr float kGroundFollowRate = 5.0f;
    static constexpr float kStopDrag = 4.0f;
    static constexpr float kStopMoveAmount = 0.05f;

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
    Sequence HeadShotTimeShift();
    void Die(DeathBy kiledBy) override;
    void Die() override;
    void EnableRagdoll();
    void OnEnable() override;
    void OnDisable() override;

    void Init_WeaponManager();
    void CreateRuntimeWeapon(const std::string& id, std::shared_ptr<RuntimeWeapon>& r_w_m);
    void EquipeRuntimeWeapon(const std::shared_ptr<RuntimeWeapon>& rw) override;
    void HandleReload();
    void AddNewWeapon() {}
    // Called by the strike animation's events; passed on to a held melee weapon.
    void EnableMeleeAttack();
    void DisableMeleeAttack();

    // What the weapons ask of their holder.
    WeaponsManager& Weapons() override { return w_manager; }
    Component& SequenceOwner() override { return *this; }
    Animator* HolderAnimator() const override;
    const Transform* BodyTransform() const override { return mTransform.get(); }
    float Delta() const override { return delta; }
    bool NextWeaponInput() const override { return inp.nextweaponInput; }
    bool FireInput() const override { return inp.fireInput; }
    bool IsAiming() const override { return states.isAiming; }
    LayerMask ShootLayer() const override;
    void SetOnReload(bool onReload) override { states.onReload = onReload; }
    void SetInteracting(bool interacting) override { states.isInteracting = interacting; }
    void SetCanTakeDown(bool can) override { canTakeDown = can; }
    void SetHandsIKDisabled(bool disabled) override;
    void RecoilAnim() override;
    void PlayReloadAnimation() override;
    void PlayStrikeAnimation() override;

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
    int runningTimeShifts_ = 0;
};

}  // namespace hb
