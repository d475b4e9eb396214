#pragma once

#include <optional>
#include <string_view>

namespace hb {

// The bones of the humanoid rig. Each is a child object of the character model named as below
// ("Hips", "LeftUpperArm", ...); an Avatar maps these to the object names of one model.
enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LastBone,
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// The bone's name in data files and on the rig ("LeftUpperArm").
std::string_view HumanBoneName(HumanBodyBones bone);
std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name);
// The rig's parent of each bone; Hips has none.
std::optional<HumanBodyBones> HumanBoneParent(HumanBodyBones bone);

}  // namespace hb
