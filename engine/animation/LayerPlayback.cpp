/*
 * Plays one animation layer as a list of state instances, with the states fading out first and the
 * current state last. A step moves each instance's time, gathers weighted root motion and clip
 * events, updates the fade weights, then looks for a transition, and at the end hands the queued
 * callbacks to the caller. Sampling the pose uses the times and weights that the last step or
 * start left, and moves nothing. A state must have been put in the list by Reset or Start before
 * there is anything to advance or sample. Blend weights are worked out from the parameters at each
 * use and not stored.
 */
#include "engine/animation/LayerPlayback.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hb {

namespace {

using BlendWeights = std::array<float, BlendTree::kMaxChildren>;

// Writes just the one or two children around x and relies on the caller for zeros elsewhere. Needs
// at least one child and thresholds in ascending order. With thresholds 0, 2, 6 and x = 3, the
// fraction is 0.25 and the weights are 0, 0.75, 0.25.
void Weights1D(const BlendTree& tree, float x, BlendWeights& weights) {
    const auto& children = tree.children;
    size_t last = children.size() - 1;
    if (x <= children.front().threshold) {
        weights[0] = 1.0f;
        return;
    }
    if (x >= children[last].threshold) {
        weights[last] = 1.0f;
        return;
    }
    for (size_t i = 0; i < last; ++i) {
        float low = children[i].threshold, high = children[i + 1].threshold;
        // Equal neighbouring thresholds form an empty range and are skipped, which keeps a zero
        // out of the divisor below.
        if (x < low || x >= high) continue;
        float fraction = (x - low) / (high - low);
        weights[i] = 1.0f - fraction;
        weights[i + 1] = fraction;
        return;
    }
}

// Gradient-band interpolation over the children's positions (freeform cartesian).
void Weights2D(const BlendTree& tree, Vec2 point, BlendWeights& weights) {
    const auto& children = tree.children;
    float total = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        float weight = 1.0f;
        // The weight is the lowest limit set by another child, so the search can stop at zero.
        for (size_t j = 0; j < children.size() && weight > 0.0f; ++j) {
            if (i == j) continue;
            Vec2 edge = children[j].position - children[i].position;
            float lengthSquared = glm::dot(edge, edge);
            // Children at the same position do not limit each other and end up with equal weights;
            // without this the division would be by zero.
            if (lengthSquared < 1e-12f) continue;
            // Falls from 1 at child i to 0 at child j along the line between them. For children at
            // (0,0) and (2,0) and the point (0.5,0), the first gets 1 - 1/4 = 0.75 and the second
            // 0.25.
            float h = 1.0f - glm::dot(point - children[i].position, edge) / lengthSquared;
            weight = std::min(weight, Mathf::Clamp01(h));
        }
        weights[i] = weight;
        total += weight;
    }
    // With no weight to share out, the first child plays alone, and the division below is avoided.
    if (total <= 0.0f) {
        weights[0] = 1.0f;
        return;
    }
    // Raw weights need not add up to 1: children at (0,0), (2,0) and (0,2) each get 0.5 at the
    // point (1,1), and a third after this.
    for (size_t i = 0; i < children.size(); ++i) weights[i] /= total;
}

// The zero fill matters because callers declare the array uninitialised and Weights1D leaves most
// entries alone.
void WeightsOf(const BlendTree& tree, const AnimatorParameters& parameters, BlendWeights& weights) {
    weights.fill(0.0f);
    if (tree.kind == BlendTree::Kind::Simple1D)
        Weights1D(tree, parameters.Number(tree.parameterX), weights);
    else
        Weights2D(tree, Vec2(parameters.Number(tree.parameterX), parameters.Number(tree.parameterY)), weights);
}

// In seconds; it gives a state without motion a time that still runs, so that exit times work
// there too.
constexpr float kEmptyStateLength = 1.0f;

float LengthOf(const AnimatorState& state, const AnimatorParameters& parameters) {
    if (state.clip) return state.clip->length;
    if (!state.blendTree) return kEmptyStateLength;
    BlendWeights weights;
    WeightsOf(*state.blendTree, parameters, weights);
    float length = 0.0f;
    for (size_t i = 0; i < state.blendTree->children.size(); ++i)
        length += weights[i] * state.blendTree->children[i].clip->length;
    return length > 0.0f ? length : kEmptyStateLength;
}

// Seconds into a clip at a normalised time: wrapped when looping, held at the end otherwise.
float ClipTime(const AnimationClip& clip, float normalizedTime, bool loop) {
    // A time of 2.25 gives 0.25 when looping and 1 otherwise; a looping clip at exactly 1 is back
    // at its start.
    float fraction = loop ? normalizedTime - std::floor(normalizedTime) : Mathf::Clamp01(normalizedTime);
    return fraction * clip.length;
}

// Root position and heading with whole loops unrolled, so that differences span wraps.
struct RootPoint {
    Vec3 position;
    float heading;
};
RootPoint RootAt(const AnimationClip& clip, float normalizedTime, bool loop) {
    float time = ClipTime(clip, normalizedTime, loop);
    RootPoint point{clip.RootPositionAt(time), clip.RootHeadingAt(time)};
    // Each finished pass adds the clip's whole travel. A clip that moves 3 units evenly stands at
    // 1.5 + 2 * 3 = 7.5 at time 2.5.
    if (loop && normalizedTime >= 1.0f) {
        float passes = std::floor(normalizedTime);
        point.position += passes * (clip.RootPositionAt(clip.length) - clip.RootPositionAt(0.0f));
        point.heading += passes * (clip.RootHeadingAt(clip.length) - clip.RootHeadingAt(0.0f));
    }
    return point;
}

// An exit time below 1 on a looping state counts in each pass; otherwise it is compared with the
// total time since the state's start.
bool ExitTimeReached(float previous, float now, float exitTime, bool loop) {
    if (!loop || exitTime >= 1.0f) return now >= exitTime;
    // Catches a step that jumps over the exit point into the next pass: with exit time 0.75, going
    // from 1.7 to 2.1 gives floor(1.35) = 1 against floor(0.95) = 0.
    if (std::floor(now - exitTime) > std::floor(previous - exitTime)) return true;
    // Holds for the rest of the pass, so a condition that becomes true after the exit point can
    // still fire the transition.
    return now >= exitTime && now - std::floor(now) >= exitTime;
}

// The first child wins a tie; the array's entries beyond the tree's children are not looked at.
size_t HeaviestChild(const BlendTree& tree, const BlendWeights& weights) {
    return static_cast<size_t>(std::max_element(weights.begin(), weights.begin() + tree.children.size()) -
                               weights.begin());
}

}  // namespace

// Drops hooks still waiting and queues no exit for the states it discards. The layer index is set
// first because QueueHook copies it.
void LayerPlayback::Reset(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters, int layerIndex,
                          float layerWeight) {
    layerIndex_ = layerIndex;
    weight = layerWeight;
    instances_.clear();
    pendingHooks_.clear();
    fadeElapsed_ = fadeDuration_ = 0.0f;
    instances_.push_back({layer.defaultState, 0.0f, 1.0f, 1.0f});
    QueueHook(PlaybackCallback::Kind::Enter, layer, parameters, current());
}

// The state info is taken now, because the instance may be gone by the time the hook is delivered.
void LayerPlayback::QueueHook(PlaybackCallback::Kind kind, const AnimatorControllerLayer& layer,
                              const AnimatorParameters& parameters, const Instance& instance) {
    if (layer.states[static_cast<size_t>(instance.state)].behaviours.empty()) return;
    PlaybackCallback hook;
    hook.kind = kind;
    hook.layer = layerIndex_;
    hook.state = instance.state;
    hook.info = InfoOf(layer, parameters, instance);
    pendingHooks_.push_back(std::move(hook));
}

AnimatorStateInfo LayerPlayback::InfoOf(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters,
                                        const Instance& instance) const {
    const AnimatorState& state = layer.states[static_cast<size_t>(instance.state)];
    AnimatorStateInfo info;
    info.name = state.name;
    info.nameHash = state.nameHash;
    info.normalizedTime = instance.normalizedTime;
    info.length = LengthOf(state, parameters);
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

AnimatorStateInfo LayerPlayback::CurrentInfo(const AnimatorControllerLayer& layer,
                                             const AnimatorParameters& parameters) const {
    return instances_.empty() ? AnimatorStateInfo{} : InfoOf(layer, parameters, current());
}

// A duration of 0.25 out of a 2 s state gives 0.5 s. Call it before Start, while the state being
// left is still current.
float LayerPlayback::NormalizedDurationSeconds(const AnimatorControllerLayer& layer,
                                               const AnimatorParameters& parameters, int state, float duration) const {
    const AnimatorState* source = instances_.empty() ? nullptr : &layer.states[static_cast<size_t>(current().state)];
    const AnimatorState& measured =
        source && source->hasMotion() ? *source : layer.states[static_cast<size_t>(state)];
    return duration * LengthOf(measured, parameters);
}

void LayerPlayback::Start(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters, int state,
                          float durationSeconds, float offset) {
    if (durationSeconds <= 0.0f || instances_.empty()) {
        // Exits are queued before the list is cleared, and cover states that were still fading out
        // as well as the current one.
        for (const Instance& instance : instances_) QueueHook(PlaybackCallback::Kind::Exit, layer, parameters, instance);
        instances_.clear();
        fadeElapsed_ = fadeDuration_ = 0.0f;
        instances_.push_back({state, offset, 1.0f, 1.0f});
    } else {
        // Starting from the present weights keeps a fade begun in the middle of another from
        // jumping. From 0.4 and 0.6, half the new fade leaves 0.2 and 0.3, with 0.5 for the new
        // state.
        for (Instance& instance : instances_) instance.fadeStartWeight = instance.weight;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = durationSeconds;
        instances_.push_back({state, offset, 0.0f, 0.0f});
    }
    QueueHook(PlaybackCallback::Kind::Enter, layer, parameters, current());
}

void LayerPlayback::AdvanceInstance(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters,
                                    Instance& instance, float deltaTime) {
    const AnimatorState& state = layer.states[static_cast<size_t>(instance.state)];
    float previous = instance.normalizedTime;
    // Whole passes stay in the value: 0.1 s at speed 2 in a 4 s state adds 0.05, and a looping
    // state goes on beyond 1.
    float now = previous + deltaTime * state.speed / LengthOf(state, parameters);
    instance.normalizedTime = now;
    // Such a state keeps its time but adds nothing to the motion weight, so it does not dilute the
    // root motion of the others.
    if (!state.hasMotion()) return;

    auto visit = [&](const AnimationClip& clip, float clipWeight, bool playsEvents) {
        RootPoint from = RootAt(clip, previous, state.loop);
        RootPoint to = RootAt(clip, now, state.loop);
        // Turns the displacement by the clip's first heading minus its heading at the start of the
        // step. Once a clip has turned from 0 to 90 degrees, its movement is turned back by 90 to
        // fit the model's own frame.
        Quat intoModel = glm::angleAxis(-from.heading * Mathf::kDeg2Rad, kUp) *
                         glm::angleAxis(clip.RootHeadingAt(0.0f) * Mathf::kDeg2Rad, kUp);
        float share = instance.weight * clipWeight;
        rootDelta_ += share * (intoModel * (to.position - from.position));
        rootTurn_ += share * (to.heading - from.heading);
        if (playsEvents) QueueEvents(clip, instance, previous, now, state.loop);
    };
    // Added once per state and not per clip, since the children's weights already add up to 1.
    motionWeight_ += instance.weight;
    if (state.clip) {
        visit(*state.clip, 1.0f, true);
        return;
    }
    BlendWeights weights;
    WeightsOf(*state.blendTree, parameters, weights);
    // One child speaks for the whole tree, so clips blended together do not each send their own
    // footstep or similar event.
    size_t heaviest = HeaviestChild(*state.blendTree, weights);
    for (size_t i = 0; i < state.blendTree->children.size(); ++i)
        if (weights[i] > 0.0f) visit(*state.blendTree->children[i].clip, weights[i], i == heaviest);
}

void LayerPlayback::QueueEvents(const AnimationClip& clip, const Instance& instance, float previous, float now,
                                bool loop) {
    // Limits how often one event can repeat after a very long step; passes beyond it are dropped.
    constexpr int kMaxPassesPerStep = 8;
    for (const AnimationClip::Event& event : clip.events) {
        float at = event.time / clip.length;
        if (!loop) {
            // The start is included and the end is not, so an event on the border of two steps
            // fires once. Time runs on past 1, which lets an event at the very end fire too.
            if (previous <= at && at < now) QueueEvent(event, instance);
            continue;
        }
        int passes = 0;
        // Begins at the first pass in which the event is not before `previous`. For an event at
        // 0.25 and a step from 0.9 to 2.3, ceil(0.65) = 1, so it fires at 1.25 and 2.25.
        for (float pass = std::ceil(previous - at); pass + at < now && passes < kMaxPassesPerStep; pass += 1.0f, ++passes)
            QueueEvent(event, instance);
    }
}

void LayerPlayback::QueueEvent(const AnimationClip::Event& event, const Instance& instance) {
    PlaybackCallback callback;
    callback.kind = PlaybackCallback::Kind::Event;
    callback.layer = layerIndex_;
    callback.state = instance.state;
    // Points into the clip's own event list, so the clip must outlive the callback.
    callback.event = &event;
    events_.push_back(std::move(callback));
}

void LayerPlayback::UpdateFade(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters,
                               float deltaTime) {
    if (!inTransition()) return;
    fadeElapsed_ += deltaTime;
    float fraction = fadeDuration_ > 0.0f ? Mathf::Clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
    for (Instance& instance : instances_) instance.weight = instance.fadeStartWeight * (1.0f - fraction);
    // Replaces the zero that the loop has just given the current state, whose start weight is 0.
    instances_.back().weight = fraction;
    if (fraction < 1.0f) return;
    // The hooks read the instances, so they must be queued before the erase below.
    for (size_t i = 0; i + 1 < instances_.size(); ++i)
        QueueHook(PlaybackCallback::Kind::Exit, layer, parameters, instances_[i]);
    instances_.erase(instances_.begin(), instances_.end() - 1);
    instances_.back().weight = 1.0f;
}

bool LayerPlayback::TryTransitions(const AnimatorControllerLayer& layer, AnimatorParameters& parameters,
                                   float previousTime) {
    const Instance& now = current();
    const AnimatorState& state = layer.states[static_cast<size_t>(now.state)];
    auto fires = [&](const AnimatorStateTransition& transition) {
        if (transition.hasExitTime &&
            !ExitTimeReached(previousTime, now.normalizedTime, transition.exitTime, state.loop))
            return false;
        // A transition without conditions passes here, and so depends on its exit time alone, if
        // it has one.
        return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                           [&](const AnimatorCondition& condition) { return parameters.Holds(condition); });
    };
    const AnimatorStateTransition* chosen = nullptr;
    // Transitions from any state are tried before the state's own, and in both lists the first
    // that fires wins.
    for (const AnimatorStateTransition& transition : layer.anyStateTransitions) {
        if (!transition.canTransitionToSelf && transition.destination == now.state) continue;
        if (fires(transition)) {
            chosen = &transition;
            break;
        }
    }
    for (size_t i = 0; !chosen && i < state.transitions.size(); ++i)
        if (fires(state.transitions[i])) chosen = &state.transitions[i];
    if (!chosen) return false;
    // Candidates that did not fire leave their triggers alone.
    parameters.ConsumeTriggers(chosen->conditions);
    // Has to come before Start, which changes the current state that the length is measured on.
    float seconds = chosen->hasFixedDuration
                        ? chosen->duration
                        : NormalizedDurationSeconds(layer, parameters, chosen->destination, chosen->duration);
    Start(layer, parameters, chosen->destination, seconds, chosen->offset);
    return true;
}

void LayerPlayback::Advance(const AnimatorControllerLayer& layer, AnimatorParameters& parameters, float deltaTime,
                            std::vector<PlaybackCallback>& callbacks) {
    rootDelta_ = Vec3(0.0f);
    rootTurn_ = 0.0f;
    motionWeight_ = 0.0f;
    events_.clear();
    if (!instances_.empty()) {
        // Kept from before the move so that TryTransitions can tell whether this step crossed an
        // exit time. UpdateFade leaves the current state in place, so it still matches afterwards.
        float previousTime = current().normalizedTime;
        for (Instance& instance : instances_) AdvanceInstance(layer, parameters, instance, deltaTime);
        // Turns the sums into means over states with motion: a walk at weight 0.25 beside an empty
        // state still moves at full speed.
        if (motionWeight_ > 0.0f) {
            rootDelta_ /= motionWeight_;
            rootTurn_ /= motionWeight_;
        }
        UpdateFade(layer, parameters, deltaTime);
        // No transition starts during a fade, but one may start in the same step that ends it.
        if (!inTransition()) TryTransitions(layer, parameters, previousTime);
    }
    // Hooks go ahead of this step's events, and include those that Reset or Start queued between
    // steps.
    callbacks.insert(callbacks.end(), std::make_move_iterator(pendingHooks_.begin()),
                     std::make_move_iterator(pendingHooks_.end()));
    pendingHooks_.clear();
    callbacks.insert(callbacks.end(), events_.begin(), events_.end());
}

void LayerPlayback::SamplePose(const AnimatorControllerLayer& layer, const AnimatorParameters& parameters,
                               HumanPose& out, float& coverage) {
    mixer_.Clear();
    for (const Instance& instance : instances_) {
        const AnimatorState& state = layer.states[static_cast<size_t>(instance.state)];
        // Skipped states lower the coverage but do not pull the pose towards rest: a clip at 0.25
        // beside an empty state gives that clip's pose with coverage 0.25.
        if (instance.weight <= 0.0f || !state.hasMotion()) continue;
        if (state.clip) {
            mixer_.AddClip(*state.clip, ClipTime(*state.clip, instance.normalizedTime, state.loop), instance.weight);
            continue;
        }
        BlendWeights weights;
        WeightsOf(*state.blendTree, parameters, weights);
        for (size_t i = 0; i < state.blendTree->children.size(); ++i) {
            const AnimationClip& clip = *state.blendTree->children[i].clip;
            mixer_.AddClip(clip, ClipTime(clip, instance.normalizedTime, state.loop), instance.weight * weights[i]);
        }
    }
    // Rounding in the summed weights could otherwise take the share slightly above 1.
    coverage = std::min(mixer_.totalWeight(), 1.0f);
    mixer_.Resolve(out);
}

}  // namespace hb
