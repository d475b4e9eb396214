#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/HumanPose.h"
#include "engine/math/MathTypes.h"

#include <vector>

namespace hb {

// Something that the animator calls once a step has advanced every layer: a behaviour hook or
// a clip event, with the state it belongs to.
struct PlaybackCallback {
    enum class Kind { Exit, Enter, Event };
    Kind kind = Kind::Enter;
    int layer = 0;
    int state = 0;
    const AnimationClip::Event* event = nullptr;
    AnimatorStateInfo info;
};

// The running state machine of one layer: the current state and the states fading out behind it.
class LayerPlayback {
public:
    struct Instance {
        int state = 0;
        float normalizedTime = 0.0f;
        float weight = 1.0f;
        float fadeStartWeight = 1.0f;  // its weight when the current fade began
    };

    // Back to the default state at time 0 (its enter hook queued).
    void Reset(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters, int layerIndex, float weight);

    // Makes `state` current at `offset`, fading the others out over `durationSeconds` (0: at once).
    void Start(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters, int state,
               float durationSeconds, float offset);
    // Seconds of `duration` lengths of the state being left (of `state` if that has no motion).
    float NormalizedDurationSeconds(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters,
                                    int state, float duration) const;

    // Moves time on, fires at most one automatic transition, and queues hooks and events.
    void Advance(const AnimatorControllerLayer& layer, AnimatorParameters& parameters, float deltaTime,
                 std::vector<PlaybackCallback>& callbacks);
    // This step's root motion in the layer's terms: displacement in the model's frame and turn
    // about up (degrees), each a weighted mean over the states with motion.
    Vec3 rootDelta() const { return rootDelta_; }
    float rootTurn() const { return rootTurn_; }
    // The layer's pose; `coverage` is the share of the layer's weight held by states with motion.
    void SamplePose(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters, HumanPose& out,
                    float& coverage);

    AnimatorStateInfo CurrentInfo(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters) const;
    bool inTransition() const { return instances_.size() > 1; }
    bool hasState() const { return !instances_.empty(); }

    float weight = 1.0f;

private:
    const Instance& current() const { return instances_.back(); }
    AnimatorStateInfo InfoOf(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters,
                             const Instance& instance) const;
    void QueueHook(PlaybackCallback::Kind kind, const AnimatorControllerLayer& layer,
                   const AnimatorParameters& parameters, const Instance& instance);
    void QueueEvents(const AnimationClip& clip, const Instance& instance, float previous, float now, bool loop);
    void QueueEvent(const AnimationClip::Event& event, const Instance& instance);
    void AdvanceInstance(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters,
                         Instance& instance, float deltaTime);
    void UpdateFade(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters, float deltaTime);
    bool TryTransitions(const AnimatorControllerLayer& layer, AnimatorParameters& parameters, float previousTime);

    int layerIndex_ = 0;
    std::vector<Instance> instances_;  // fading-out states first, the current state last
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    std::vector<PlaybackCallback> pendingHooks_;  // enters and exits since the last Advance
    std::vector<PlaybackCallback> events_;        // clip events of the current Advance
    float motionWeight_ = 0.0f;
    Vec3 rootDelta_{0.0f};
    float rootTurn_ = 0.0f;
    PoseMixer mixer_;
};

}  // namespace hb
