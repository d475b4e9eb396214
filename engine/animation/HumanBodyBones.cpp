/*
 * Translates between bones and their names and gives each bone's parent, using two constant tables
 * indexed by the enum's value. Bone to name and bone to parent are direct lookups, name to bone a
 * linear scan. Both tables must keep the enum's order.
 */
#include "engine/animation/HumanBodyBones.h"

#include <array>

namespace hb {

namespace {

using Bone = HumanBodyBones;

constexpr std::array<std::string_view, kHumanBoneCount> kBoneNames = {
    "Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",     "RightFoot",
    "Spine",        "Chest",         "Neck",          "Head",          "LeftShoulder",  "RightShoulder", "LeftUpperArm",
    "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",
};

// LastBone marks the root. Entry 3, for LeftLowerLeg, holds LeftUpperLeg. An entry missing at the
// end would still compile and read as value 0, Hips.
constexpr std::array<Bone, kHumanBoneCount> kBoneParents = {
    Bone::LastBone,      Bone::Hips,          Bone::Hips,         Bone::LeftUpperLeg, Bone::RightUpperLeg,
    Bone::LeftLowerLeg,  Bone::RightLowerLeg, Bone::Hips,         Bone::Spine,        Bone::Chest,
    Bone::Neck,          Bone::Chest,         Bone::Chest,        Bone::LeftShoulder, Bone::RightShoulder,
    Bone::LeftUpperArm,  Bone::RightUpperArm, Bone::LeftLowerArm, Bone::RightLowerArm,
};

}  // namespace

std::string_view HumanBoneName(HumanBodyBones bone) {
    auto index = static_cast<size_t>(bone);
    // The bound also catches negative values, which wrap to huge indices.
    return index < kBoneNames.size() ? kBoneNames[index] : std::string_view("LastBone");
}

std::optional<HumanBodyBones> HumanBoneFromName(std::string_view name) {
    for (size_t i = 0; i < kBoneNames.size(); ++i)
        if (kBoneNames[i] == name) return static_cast<HumanBodyBones>(i);
    return std::nullopt;
}

std::optional<HumanBodyBones> HumanBoneParent(HumanBodyBones bone) {
    auto index = static_cast<size_t>(bone);
    if (index >= kBoneParents.size() || kBoneParents[index] == Bone::LastBone) return std::nullopt;
    return kBoneParents[index];
}

}  // namespace hb
