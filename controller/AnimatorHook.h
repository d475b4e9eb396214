#pragma once

#include "combat/RuntimeWeapon.h"
#include "engine/animation/AvatarIKGoal.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <memory>

namespace hb {

class Animator;
class StatesMananger;
template <class T>
class TypeBuilder;

// Between the player and its animator. At set-up it creates an aim pivot on the right shoulder
// and, under it, the right-hand target that carries the held weapon's hand placement and the
// recoil. In the animator's root-motion step it moves and turns the aim pivot towards the aim
// point and, only while an action owns the character, turns the animation's root motion into
// the body's velocity (otherwise root motion is discarded). In the IK step it places the hands
// and turns head and upper body towards the aim point, with weights that follow the aim state.
//
// Looking more than 40 degrees away from the player's facing drops the aim flag for the rest of
// the frame (the input handler derives it anew the next frame); from 80 degrees the look-at
// eases off.
class AnimatorHook : public Component {
    HB_TYPE(AnimatorHook, Component)

public:
    static constexpr float kAimDropAngle = 40.0f;
    static constexpr float kLookLimitAngle = 80.0f;
    static constexpr float kRecoilRate = 5.0f;  // a recoil lasts 0.2 s

    Ref<Animator> anim;
    Ref<StatesMananger> states;
    float m_h_weight = 0.0f;
    float o_h_weight = 0.0f;
    float l_weight = 0.0f;
    float b_weight = 0.0f;
    Ref<Transform> r_h_target;
    Ref<Transform> l_h_target;
    Ref<Transform> shoulder;
    Ref<Transform> aimPivot;
    bool disable_o_h = false;
    bool disable_m_h = false;
    std::shared_ptr<RuntimeWeapon> curWeapon;
    float recoilT = 0.0f;
    Vec3 offsetPosition{0.0f};
    Vec3 offsetRotation{0.0f};
    Vec3 basePosition{0.0f};
    Vec3 baseRotation{0.0f};
    bool recoilIsInit = false;

    // Animation events of the character's clips may call DisableBothIK and EnableBothIK.
    static void Describe(TypeBuilder<AnimatorHook>& type);

    void Init(StatesMananger& st);

    void OnAnimatorMove() override;
    void OnAnimatorIK(int layerIndex) override;

    void HandleShoulderPosition();
    void HandleShoulderRotation();
    void HandleWeights();
    void UpdateIK(AvatarIKGoal goal, const Transform& target, float weight);
    // Takes the weapon's hand placement and its behaviour's left-hand grip.
    void EquipWeapon(const std::shared_ptr<RuntimeWeapon>& rw);
    void RecoilAnim();
    void RecoilActual();
    void DisableBothIK();
    void EnableBothIK();

private:
    void HandleInteractingVelocity();
    void UpdateGripIK(const Transform& grip, float weight);
    void SetGoal(AvatarIKGoal goal, const Vec3& position, const Quat& rotation, float weight);
};

}  // namespace hb
