#pragma once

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

#include <memory>
#include <vector>

namespace hb {

class Animator;
class AnimatorHook;
class CapsuleCollider;
class Collider;
class Inventory;
class Rigidbody;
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
class StatesMananger : public Component {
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

private:
    // False when the mode runs nothing further than (at most) the ground check.
    bool RunsFullUpdate();
    void Move(float speed);
};

}  // namespace hb
