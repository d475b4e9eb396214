#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <string>
#include <vector>

namespace hb {

// A rotation per bone relative to its rest rotation (identity: at rest), and the absolute local
// rotations of the other animated objects, by path.
struct HumanPose {
    struct ObjectRotation {
        int pathHash = 0;
        const std::string* path = nullptr;  // owned by the clip
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    std::array<Quat, kHumanBoneCount> bones;
    std::vector<ObjectRotation> objects;

    HumanPose() { SetRest(); }
    void SetRest() {
        bones.fill(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        objects.clear();
    }
    ObjectRotation* FindObject(int pathHash);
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
    struct ObjectSum {
        int pathHash;
        const std::string* path;
        Vec4 sum;
    };

    static void Add(Vec4& sum, const Quat& rotation, float weight);
    static Quat Normalised(const Vec4& sum);

    std::array<Vec4, kHumanBoneCount> sums_{};
    std::vector<ObjectSum> objects_;
    float totalWeight_ = 0.0f;
};

}  // namespace hb
