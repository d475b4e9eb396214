#pragma once

#include "engine/animation/HumanBodyBones.h"

namespace hb {

// The end effectors that IK can place: each is the end of a two-bone chain.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

inline constexpr int kIKGoalCount = 4;

struct IKChain {
    HumanBodyBones upper;
    HumanBodyBones lower;
    HumanBodyBones end;
};

// Upper leg, lower leg, foot; upper arm, lower arm, hand.
IKChain ChainOf(AvatarIKGoal goal);

}  // namespace hb
