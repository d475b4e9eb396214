#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/math/MathTypes.h"

#include <array>

namespace hb {

// A rotation per bone relative to its rest rotation (identity: at rest).
struct HumanPose {
    std::array<Quat, kHumanBoneCount> bones;

    HumanPose() { SetRest(); }
    void SetRest() { bones.fill(Quat(1.0f, 0.0f, 0.0f, 0.0f)); }
};

// A weighted mean of poses (normalised quaternion sum, each kept in the first one's hemisphere).
class PoseMixer {
public:
    void Clear();
    void AddClip(const AnimationClip& clip, float time, float weight);
    float totalWeight() const { return totalWeight_; }
    // The mean; bones at rest when nothing was added.
    void Resolve(HumanPose& out) const;

private:
    void Add(int bone, const Quat& rotation, float weight);

    std::array<Vec4, kHumanBoneCount> sums_{};
    float totalWeight_ = 0.0f;
};

}  // namespace hb
