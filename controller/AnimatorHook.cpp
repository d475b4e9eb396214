/*
 * Poses the player's upper body: head, aiming right hand, left hand on the grip, and recoil. Init
 * builds an aim pivot with the right-hand target beneath it. OnAnimatorMove keeps the pivot at the
 * shoulder and turns it towards the aim point, and OnAnimatorIK blends weights and hands the goals
 * to the animator. EquipWeapon sets the target's resting pose, which RecoilActual then offsets, so
 * Init has to run before either has an effect.
 */
#include "controller/AnimatorHook.h"

#include "combat/Weapon.h"
#include "combat/WeaponHook.h"
#include "controller/StatesMananger.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace hb {

HB_REGISTER(AnimatorHook);

// Registered as named operations so that they can be called by name; they only set flags, which
// HandleWeights reads at the next IK pass.
void AnimatorHook::Describe(TypeBuilder<AnimatorHook>& type) {
    type.Operation("DisableBothIK", &AnimatorHook::DisableBothIK).Operation("EnableBothIK", &AnimatorHook::EnableBothIK);
}

namespace {
constexpr float kInitialAimDistance = 10.0f;
constexpr float kInitialAimHeight = 1.4f;
// The rates are per second: multiplied by the frame's delta, they give the share of the remaining
// way covered in that frame.
constexpr float kShoulderTurnRate = 15.0f;
constexpr float kLookWeightRate = 4.0f;
constexpr float kMainHandWeightRate = 10.0f;
constexpr float kRecoilDegrees = 90.0f;

Transform& CreateChild(const char* name, Transform& parent) {
    GameObject& object = ActiveWorld().CreateObject(name);
    object.transform().SetParent(&parent, false);
    return object.transform();
}
}  // namespace

void AnimatorHook::Init(StatesMananger& st) {
    states = &st;
    anim = st.anim;
    // Without an animator there is no shoulder, and the pivot then keeps its place under the
    // player.
    shoulder = anim ? anim->GetBoneTransform(HumanBodyBones::RightShoulder) : nullptr;
    aimPivot = &CreateChild("Aim Pivot", st.transform());
    // A child of the pivot, so turning the pivot towards the aim carries the hand's target along.
    r_h_target = &CreateChild("RightHandTarget", *aimPivot);
    const Transform& player = st.transform();
    // Gives the pivot something to face before any aim arrives: a player at the origin facing +z
    // aims at (0, 1.4, 10).
    st.inp.aimPosition = player.position() + player.forward() * kInitialAimDistance + kUp * kInitialAimHeight;
}

void AnimatorHook::OnAnimatorMove() {
    if (!states || !aimPivot) return;
    // Position comes before rotation, because the direction to the aim point is measured from the
    // pivot's new place.
    HandleShoulderPosition();
    HandleShoulderRotation();
    HandleInteractingVelocity();
}

void AnimatorHook::HandleShoulderPosition() {
    if (shoulder) aimPivot->SetPosition(shoulder->position());
}

void AnimatorHook::HandleShoulderRotation() {
    Vec3 direction = states->inp.aimPosition - aimPivot->position();
    // An aim point on the pivot itself gives no direction, so the pivot goes on facing the way it
    // does.
    if (glm::length(direction) < Mathf::kEpsilon) direction = aimPivot->forward();
    Quat look = Rotation::LookRotation(direction, kUp);
    // A frame of 0.02 s covers 0.3 of the remaining turn. The clamp stops a frame longer than 1/15
    // s from turning past the aim.
    aimPivot->SetRotation(Rotation::Slerp(aimPivot->rotation(), look, Mathf::Clamp01(states->delta * kShoulderTurnRate)));
}

// During actions the animation carries the body; the rest of the time the state manager's
// velocity does and the animation's own motion is thrown away.
void AnimatorHook::HandleInteractingVelocity() {
    // The check on delta also guards the division below.
    if (!states->states.isInteracting || !anim || states->delta <= 0.0f) return;
    // Turns the animation's step into a speed: 0.05 m in 0.02 s becomes 2.5 m/s.
    if (Rigidbody* body = states->rigid.get()) body->SetVelocity(anim->deltaPosition() / states->delta);
}

void AnimatorHook::HandleWeights() {
    const ControllerStates& flags = states->states;
    b_weight = flags.isAiming ? 0.5f : 0.2f;
    o_h_weight = l_h_target && !disable_o_h ? 1.0f : 0.0f;
    float mainHandGoal = flags.isAiming && !disable_m_h ? 1.0f : 0.0f;

    const Transform& player = states->transform();
    float angle = Vector::Angle(player.forward(), states->inp.aimPosition - player.position());
    float lookGoal = angle < kLookLimitAngle ? 1.0f : 0.0f;
    // Aiming too far from the body's facing ends the aim. The hand's goal was worked out above
    // from the old flag, so it has to be cleared here too.
    if (angle > kAimDropAngle) {
        states->states.isAiming = false;
        mainHandGoal = 0.0f;
    }
    l_weight = Mathf::Lerp(l_weight, lookGoal, states->delta * kLookWeightRate);
    m_h_weight = Mathf::Lerp(m_h_weight, mainHandGoal, states->delta * kMainHandWeightRate);
    // Applied after the blending, so an action frees both hands and the head at once; afterwards
    // the look and right-hand weights climb again from 0.
    if (flags.isInteracting) m_h_weight = o_h_weight = l_weight = 0.0f;
}

void AnimatorHook::OnAnimatorIK(int) {
    if (!states || !anim || !r_h_target) return;
    // Comes first, since the goals below, the grip's included, use this frame's weights.
    HandleWeights();
    anim->SetLookAtWeight(l_weight, b_weight, 1.0f, 1.0f, 1.0f);
    anim->SetLookAtPosition(states->inp.aimPosition);
    if (l_h_target) UpdateGripIK(*l_h_target, o_h_weight);
    UpdateIK(AvatarIKGoal::RightHand, *r_h_target, m_h_weight);
}

void AnimatorHook::UpdateIK(AvatarIKGoal goal, const Transform& target, float weight) {
    SetGoal(goal, target.position(), target.rotation(), weight);
}

void AnimatorHook::SetGoal(AvatarIKGoal goal, const Vec3& position, const Quat& rotation, float weight) {
    anim->SetIKPositionWeight(goal, weight);
    anim->SetIKRotationWeight(goal, weight);
    anim->SetIKPosition(goal, position);
    anim->SetIKRotation(goal, rotation);
}

// The goals are solved on the pose as it stands, but the grip rides on the weapon in the right
// hand, which the right hand's own goal is about to move (by 0.4 m when the aim raises a lowered
// arm). The left hand goes where the grip will be once the right hand is on its target.
void AnimatorHook::UpdateGripIK(const Transform& grip, float weight) {
    Vec3 position = grip.position();
    Quat rotation = grip.rotation();
    const Transform* hand = anim->GetBoneTransform(HumanBodyBones::RightHand);
    // A grip that does not hang from the right hand is not carried by it, and at weight 0 the hand
    // stays put; in both cases the grip's present pose is already the goal.
    if (hand && grip.IsChildOf(*hand) && m_h_weight > 0.0f) {
        Quat intoHand = glm::inverse(hand->rotation());
        // The grip's place and turn are expressed relative to the hand, so they can be put back
        // onto the hand's coming pose.
        Vec3 offset = intoHand * (position - hand->position());
        Quat turn = intoHand * rotation;
        // Blended by the right hand's own weight. With the hand at height 1.0, its target at 1.4
        // and a weight of 0.5, the hand is expected at 1.2, and an unturned grip rises by the same
        // 0.2.
        Vec3 handPosition = glm::mix(hand->position(), r_h_target->position(), m_h_weight);
        Quat handRotation = glm::slerp(hand->rotation(), r_h_target->rotation(), m_h_weight);
        position = handPosition + handRotation * offset;
        rotation = handRotation * turn;
    }
    SetGoal(AvatarIKGoal::LeftHand, position, rotation, weight);
}

void AnimatorHook::EquipWeapon(const std::shared_ptr<RuntimeWeapon>& rw) {
    if (!rw || !r_h_target) return;
    if (const Weapon* weapon = rw->weaponActual.get(); weapon && weapon->m_h_IK) {
        r_h_target->SetLocalPosition(weapon->m_h_IK->pos);
        r_h_target->SetLocalEulerAngles(weapon->m_h_IK->rot);
    }
    // The resting pose that recoil is added to; it is read back from the target after any
    // weapon-specific pose has been applied.
    basePosition = r_h_target->localPosition();
    baseRotation = r_h_target->localEulerAngles();
    // The old weapon's grip goes with it; a weapon without one leaves the left hand free.
    const WeaponHook* hook = rw->weaponHook.get();
    l_h_target = hook ? hook->lefhandIK : nullptr;
    curWeapon = rw;
}

void AnimatorHook::RecoilAnim() {
    // A shot during a running recoil starts the curve again from 0.
    recoilT = 0.0f;
    if (recoilIsInit) return;
    recoilIsInit = true;
    offsetPosition = Vec3(0.0f);
}

void AnimatorHook::RecoilActual() {
    if (!recoilIsInit || !states || !r_h_target) return;
    recoilT += states->delta * kRecoilRate;
    if (recoilT > 1.0f) {
        // The last step is evaluated at exactly 1, so the hand ends on the curves' final values
        // before the recoil stops.
        recoilT = 1.0f;
        recoilIsInit = false;
    }
    const Weapon* weapon = curWeapon ? curWeapon->weaponActual.get() : nullptr;
    float push = weapon ? weapon->recoilX.Evaluate(recoilT) : 0.0f;
    float lift = weapon ? weapon->recoilY.Evaluate(recoilT) : 0.0f;
    offsetPosition = kForward * push;
    offsetRotation = kRight * (kRecoilDegrees * lift);
    // Added to the stored base, not to the current pose, so offsets do not pile up from frame to
    // frame. A recoilY value of 0.1 tilts the hand by 9 degrees.
    r_h_target->SetLocalPosition(basePosition + offsetPosition);
    r_h_target->SetLocalEulerAngles(baseRotation + offsetRotation);
}

// The left hand lets go at the next IK pass, while the right hand's weight eases out at its blend
// rate.
void AnimatorHook::DisableBothIK() { disable_o_h = disable_m_h = true; }
void AnimatorHook::EnableBothIK() { disable_o_h = disable_m_h = false; }

}  // namespace hb
