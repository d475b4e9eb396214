#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <string>
#include <vector>

namespace hb {

// A rotation per bone relative to its rest rotation (identity: at rest), and the absolute local
// rotations of the other animated objects, by path, and the values of their animated user-interface
// properties.
struct HumanPose {
    struct ObjectRotation {
        int pathHash = 0;
        const std::string* path = nullptr;  // owned by the clip
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    struct ObjectProperty {
        int pathHash = 0;
        const std::string* path = nullptr;  // owned by the clip
        AnimationClip::Property property = AnimationClip::Property::LocalPosition;
        Vec3 value{0.0f};
    };

    std::array<Quat, kHumanBoneCount> bones;
    std::vector<ObjectRotation> objects;
    std::vector<ObjectProperty> properties;

    HumanPose() { SetRest(); }
    void SetRest() {
        bones.fill(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        objects.clear();
        properties.clear();
    }
    ObjectRotation* FindObject(int pathHash);
    ObjectProperty* FindProperty(int pathHash, AnimationClip::Property property);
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
    // Properties are a weighted mean over the clips that animate them.
    struct PropertySum {
        int pathHash;
        const std::string* path;
        AnimationClip::Property property;
        Vec3 sum;
        float weight;
    };

    std::vector<ObjectSum> objects_;
    std::vector<PropertySum> properties_;
    float totalWeight_ = 0.0f;
};

}  // namespace hb
