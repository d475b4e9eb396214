/*
 * Maps each IK goal to the three bones of its limb, ordered from the body outwards.
 */
#include "engine/animation/AvatarIKGoal.h"

namespace hb {

IKChain ChainOf(AvatarIKGoal goal) {
    using Bone = HumanBodyBones;
    switch (goal) {
        case AvatarIKGoal::LeftFoot: return {Bone::LeftUpperLeg, Bone::LeftLowerLeg, Bone::LeftFoot};
        case AvatarIKGoal::RightFoot: return {Bone::RightUpperLeg, Bone::RightLowerLeg, Bone::RightFoot};
        case AvatarIKGoal::LeftHand: return {Bone::LeftUpperArm, Bone::LeftLowerArm, Bone::LeftHand};
        // Leaves the switch for the final return, which gives every path a value.
        case AvatarIKGoal::RightHand: break;
    }
    return {Bone::RightUpperArm, Bone::RightLowerArm, Bone::RightHand};
}

}  // namespace hb
