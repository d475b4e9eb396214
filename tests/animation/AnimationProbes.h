#pragma once

#include "engine/animation.h"
#include "engine/scene.h"

#include <string>
#include <vector>

namespace hb::test {

// Records "<Enter|Exit> <state> <layer>" for every hook call, in one shared journal.
class CountingBehaviour : public StateMachineBehaviour {
    HB_TYPE(CountingBehaviour, StateMachineBehaviour)

public:
    static std::vector<std::string>& Journal();

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layer) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) override;
};

// Takes the animator's root motion over and applies it, as a character controller would.
class RootMotionBody : public Component {
    HB_TYPE(RootMotionBody, Component)

public:
    int moves = 0;
    void OnAnimatorMove() override;
};

// Sets a right-hand goal and a look-at in the IK pass.
class IKProbe : public Component {
    HB_TYPE(IKProbe, Component)

public:
    Vec3 handTarget{0.0f};
    float handWeight = 1.0f;
    Vec3 lookTarget{0.0f};
    float lookWeight = 0.0f;
    std::vector<int> layersAsked;

    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace hb::test
