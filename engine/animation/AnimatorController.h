#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/data/Asset.h"
#include "engine/data/Described.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace hb {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorLayerBlendingMode { Override, Additive };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;  // also the default of int (truncated) and bool (non-zero) parameters
};

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// A transition fires when all its conditions hold and, if it has an exit time, once the source
// state's normalised time has reached exitTime. For a looping source with an exit time below 1
// the exit point comes again in every loop (its fractional part reaching exitTime); otherwise
// it is reached once and stays reached. A transition needs at least a condition or an exit time.
// The triggers that its conditions test are consumed when it fires, and only then. A condition
// without a "mode" is "If" on a bool or trigger and "Greater" on a number; "threshold" is 0.
// `duration` is in seconds when hasFixedDuration, else in lengths of the source state; the
// destination starts at normalised time `offset`.
struct AnimatorStateTransition {
    int destination = 0;  // index into the layer's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float duration = 0.0f;
    bool hasFixedDuration = true;
    float offset = 0.0f;
    // Any-state transitions only: whether one may restart the state that is already current.
    bool canTransitionToSelf = false;
};

// Clips mixed by parameters. 1D: by one parameter over sorted thresholds, the two neighbours
// weighted linearly (held at the ends). 2D: by two parameters over child positions, weighted by
// gradient-band interpolation (each child's weight is 1 at its own position and 0 at every
// other child's), normalised to sum 1. The tree's length is the weighted mean of its clips'.
// All children share the state's normalised time; only the heaviest child plays its events,
// so a walk-to-run blend does not play two sets of footsteps. At most kMaxChildren children.
struct BlendTree {
    enum class Kind { Simple1D, Freeform2D };
    static constexpr size_t kMaxChildren = 16;
    struct Child {
        std::shared_ptr<AnimationClip> clip;
        float threshold = 0.0f;
        Vec2 position{0.0f};
    };

    Kind kind = Kind::Simple1D;
    int parameterX = 0;  // indices into the controller's parameters (float or int)
    int parameterY = 0;
    std::vector<Child> children;
};

// A state plays one clip, or a blend tree, or nothing (an empty state, which leaves the pose to
// the layers below; it lasts 1 s per pass for its normalised time).
struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<AnimationClip> clip;
    std::shared_ptr<BlendTree> blendTree;
    float speed = 1.0f;
    bool loop = false;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    std::vector<AnimatorStateTransition> transitions;

    bool hasMotion() const { return clip || blendTree; }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;  // the first layer always counts with weight 1
    AnimatorLayerBlendingMode blendingMode = AnimatorLayerBlendingMode::Override;
    // Bones the layer may move (all when the file gives no mask), and whether it carries root motion.
    std::array<bool, kHumanBoneCount> mask{};
    bool maskRoot = true;
    bool iKPass = false;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    // Index of the state with this name hash, or -1.
    int FindState(int nameHash) const;
};

// An animator's state machines, stored as a JSON asset:
//
//   {"type": "AnimatorController",
//    "parameters": [{"name": "vertical", "type": "Float"}, {"name": "reload", "type": "Trigger"},
//                   {"name": "gunType", "type": "Int", "default": 1}],
//    "layers": [{"name": "Base", "weight": 1, "blending": "Override", "ikPass": true,
//                "mask": ["Spine", "Chest", ...], "defaultState": "Locomotion",
//                "states": [{"name": "Locomotion", "loop": true, "speed": 1,
//                            "blend1D": {"parameter": "vertical",
//                                        "children": [{"clip": "animation/clips/PlayerIdle.json", "threshold": 0}, ...]},
//                            "behaviours": [...],
//                            "transitions": [{"to": "Reload", "conditions": [{"parameter": "reload", "mode": "If"}],
//                                             "duration": 0.1, "fixedDuration": true, "exitTime": 0.9, "offset": 0}]},
//                           {"name": "Strafe", "blend2D": {"parameters": ["horizontal", "vertical"],
//                                        "children": [{"clip": "...", "position": [0, 1]}, ...]}},
//                           {"name": "Reload", "clip": "animation/clips/PlayerReload.json"}],
//                "anyStateTransitions": [...]}]}
//
// A mask lists the bones a layer moves; "Root" in it lets the layer carry root motion.
// Defaults: weight 1, "Override", no IK pass, every bone and the root in the mask, the first
// state as default, speed 1, no loop, transitions with a fixed duration of 0, no exit time and
// offset 0. A condition's "threshold" defaults to 0. Clips are asset file names; parameter and
// state names must be declared in the same file, and a wrong one is reported with the file and
// the JSON pointer of the place that names it.
class AnimatorController : public Asset {
    HB_TYPE(AnimatorController, void)

public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Index of the parameter with this name hash, or -1.
    int FindParameter(int nameHash) const;
};

}  // namespace hb
