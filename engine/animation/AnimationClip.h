#pragma once

#include "engine/animation/HumanBodyBones.h"
#include "engine/data/Asset.h"
#include "engine/data/Described.h"
#include "engine/data/OperationArgument.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <string>
#include <vector>

namespace hb {

// A keyframed animation of the humanoid rig, stored as a JSON asset:
//
//   {"type": "AnimationClip", "length": 1.5,
//    "bones": {"RightUpperArm": [[0, [0, 0, 0]], [0.75, [-40, 0, 0]], [1.5, [0, 0, 0]]], ...},
//    "transforms": {"Hinge": [[0, [0, 0, 0]], [1, [0, -90, 0]]]},
//    "root": {"position": [[0, [0, 0, 0]], [1.5, [0, 0, 1.2]]], "rotation": [[0, 0], [1.5, 90]]},
//    "events": [{"time": 0.4, "function": "Fire"}, {"time": 1.0, "function": "AddHits", "int": 2}]}
//
// Bone keys are [time in seconds, Euler angles in degrees], each relative to the bone's rest
// rotation; a bone without keys stays at rest. Keys are sorted by time and lie in 0..length;
// between keys the rotation is interpolated spherically, before the first and after the last it
// holds. The root curves are the model's own motion in its local frame (position in metres,
// rotation about the up axis in degrees), read as displacement between two times: root motion.
// "transforms" animates objects that are not bones (a door's hinge): keys of the absolute
// local rotation of the object at that path below the animator's object ("" is the animator's
// own object); a state that does not animate such an object leaves it as it is.
// "properties" animates the user interface the same way, by path: "position" and "scale" keys
// give the object's local position and scale, "alpha" keys the alpha of its CanvasGroup; values
// are interpolated linearly:
//   "properties": {"Body": {"scale": [[0, [0.6, 0.6, 1]], [0.2, [1, 1, 1]]]}, "": {"alpha": [[0, 0], [0.2, 1]]}}
// Events call an operation by name on the components of the animator's object when playback
// passes their time (optionally with one "bool", "int", "float" or "string" argument).
// Whether a clip loops is set by the state that plays it.
class AnimationClip : public Asset {
    HB_TYPE(AnimationClip, void)

public:
    struct RotationKey {
        float time = 0.0f;
        Quat value{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct PositionKey {
        float time = 0.0f;
        Vec3 value{0.0f};
    };
    struct AngleKey {
        float time = 0.0f;
        float degrees = 0.0f;
    };
    struct TransformCurve {
        std::string path;
        int pathHash = 0;
        std::vector<RotationKey> rotation;
    };
    // What a property curve drives on its object.
    enum class Property { LocalPosition, LocalScale, GroupAlpha };
    struct PropertyCurve {
        std::string path;
        int pathHash = 0;
        Property property = Property::LocalPosition;
        std::vector<PositionKey> keys;  // alpha in x
    };
    struct Event {
        float time = 0.0f;
        std::string function;
        OperationArgument argument;
    };

    float length = 1.0f;
    std::array<std::vector<RotationKey>, kHumanBoneCount> bones;
    std::vector<TransformCurve> transforms;
    std::vector<PropertyCurve> properties;
    std::vector<PositionKey> rootPosition;
    std::vector<AngleKey> rootRotation;
    std::vector<Event> events;

    bool Animates(HumanBodyBones bone) const { return !bones[static_cast<size_t>(bone)].empty(); }
    // The bone's rotation relative to rest at `time` seconds (clamped to 0..length).
    Quat SampleBone(HumanBodyBones bone, float time) const;
    static Quat SampleRotation(const std::vector<RotationKey>& keys, float time);
    static Vec3 SampleVector(const std::vector<PositionKey>& keys, float time);
    // The root's position and heading (degrees about up) at `time`, clamped to 0..length.
    Vec3 RootPositionAt(float time) const;
    float RootHeadingAt(float time) const;
    bool hasRootMotion() const { return !rootPosition.empty() || !rootRotation.empty(); }
};

}  // namespace hb
