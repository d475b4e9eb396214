#pragma once

#include "engine/animation/HumanBodyBones.h"
#include "engine/data/Asset.h"
#include "engine/data/Described.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <string>

namespace hb {


// The skeleton description of a humanoid model: which object below the animator is which bone,
// and the rest rotation of each. An animator finds its bones by these names among its object's
// descendants, so the same avatar serves every copy of a model and can be handed from one
// animator to another (the character's own animator to the one on its root).
//
//   {"type": "Avatar", "bones": {"Hips": "Hips", "Head": {"object": "Head", "rest": [0, 0, 0]}, ...}}
//
// A bone is given by its object name alone, or with a rest rotation (Euler degrees; default
// none). Bones left out are absent from the model.
class Avatar : public Asset {
    HB_TYPE(Avatar, void)

public:
    struct Bone {
        std::string objectName;  // empty: the model has no such bone
        Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::array<Bone, kHumanBoneCount> bones;

    const Bone& bone(HumanBodyBones which) const { return bones[static_cast<size_t>(which)]; }
    bool isHuman() const { return !bone(HumanBodyBones::Hips).objectName.empty(); }
};

}  // namespace hb
