/*
 * Implements the hooks through which the animation tests watch the engine: state changes go to a
 * journal, root motion to the body's position and IK goals to the animator. The journal is static
 * and outlives every scene, so a test that compares it has to clear it first.
 */
#include "tests/animation/AnimationProbes.h"

namespace hb::test {

HB_REGISTER(CountingBehaviour);
HB_REGISTER(RootMotionBody);
HB_REGISTER(IKProbe);

std::vector<std::string>& CountingBehaviour::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void CountingBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) {
    Journal().push_back("Enter " + info.name + " " + std::to_string(layer));
}

void CountingBehaviour::OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) {
    Journal().push_back("Exit " + info.name + " " + std::to_string(layer));
}

void RootMotionBody::OnAnimatorMove() {
    // The result is used unchecked, so an Animator has to sit on the same object.
    auto* animator = GetComponent<Animator>();
    transform().SetPosition(transform().position() + animator->deltaPosition());
    ++moves;
}

void IKProbe::OnAnimatorIK(int layerIndex) {
    layersAsked.push_back(layerIndex);
    auto* animator = GetComponent<Animator>();
    animator->SetIKPosition(AvatarIKGoal::RightHand, handTarget);
    animator->SetIKPositionWeight(AvatarIKGoal::RightHand, handWeight);
    animator->SetLookAtPosition(lookTarget);
    animator->SetLookAtWeight(lookWeight, 0.0f, 1.0f, 0.0f, 0.0f);
}

}  // namespace hb::test
