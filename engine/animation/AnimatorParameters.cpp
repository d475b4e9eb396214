/*
 * Holds one slot of live values for each parameter of a controller and tests transition conditions
 * against them. Reset builds the slots in the order of the controller's parameters, so one index
 * addresses both lists. Callers turn a name hash into an index with Find or IndexOf, and must rule
 * out -1 before they pass it to the setters and getters. After Holds has accepted a transition's
 * conditions, ConsumeTriggers clears the triggers among them.
 */
#include "engine/animation/AnimatorParameters.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

#include <fmt/format.h>

#include <cmath>

namespace hb {

namespace {
const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "a float";
        case AnimatorControllerParameterType::Int: return "an int";
        case AnimatorControllerParameterType::Bool: return "a bool";
        case AnimatorControllerParameterType::Trigger: return "a trigger";
    }
    return "?";
}
}  // namespace

// The controller is kept as a plain pointer, so it must outlive its use here. Null leaves no
// slots, and every lookup then gives -1.
void AnimatorParameters::Reset(const AnimatorController* controller) {
    controller_ = controller;
    slots_.clear();
    reported_.clear();
    if (!controller) return;
    for (const AnimatorControllerParameter& parameter : controller->parameters) {
        Slot slot;
        slot.number = parameter.defaultFloat;
        // The cast drops the fraction: a default of 2.7 gives the integer 2, while the float stays
        // 2.7.
        slot.integer = static_cast<int>(parameter.defaultFloat);
        // A trigger starts unset whatever its default, so no transition fires on one that nobody
        // has set.
        slot.flag = parameter.type != AnimatorControllerParameterType::Trigger && parameter.defaultFloat != 0.0f;
        slots_.push_back(slot);
    }
}

int AnimatorParameters::IndexOf(int id) const { return controller_ ? controller_->FindParameter(id) : -1; }

int AnimatorParameters::Find(int id, AnimatorControllerParameterType type, std::string_view owner,
                             std::string_view name) const {
    int index = IndexOf(id);
    // With no such parameter the requested type stands in, which avoids indexing with -1; the
    // index test below still rejects it.
    AnimatorControllerParameterType actual =
        index >= 0 ? controller_->parameters[static_cast<size_t>(index)].type : type;
    // A bool request also accepts a trigger, since both live in the slot's flag. The reverse
    // fails: asking for a trigger does not match a bool.
    bool fits = index >= 0 && (actual == type || (type == AnimatorControllerParameterType::Bool &&
                                                  actual == AnimatorControllerParameterType::Trigger));
    if (fits) return index;
    // The insert succeeds only the first time for an id and type, so a lookup repeated each frame
    // logs once until Reset.
    if (reported_.insert({id, static_cast<int>(type)}).second) {
        if (index < 0)
            Log::Error(name.empty() ? fmt::format("Animator on \"{}\": no parameter with id {}", owner, id)
                                    : fmt::format("Animator on \"{}\": no parameter \"{}\"", owner, name));
        else
            Log::Error(fmt::format("Animator on \"{}\": parameter \"{}\" is {}, not {}", owner,
                                   controller_->parameters[static_cast<size_t>(index)].name, TypeName(actual),
                                   TypeName(type)));
    }
    return -1;
}

void AnimatorParameters::SetFloat(int index, float value) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    slot.number = value;
    // Ends any damping in progress, so that a later SetDamped starts from rest.
    slot.velocity = 0.0f;
}

void AnimatorParameters::SetDamped(int index, float target, float dampTime, float deltaTime) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    if (dampTime <= 0.0f) {
        SetFloat(index, target);
        return;
    }
    slot.number = Mathf::SmoothDamp(slot.number, target, slot.velocity, dampTime, deltaTime);
}

void AnimatorParameters::SetInt(int index, int value) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    slot.integer = value;
    // The float copy follows the integer, so Float reads the same value on this slot.
    slot.number = static_cast<float>(value);
}

void AnimatorParameters::SetBool(int index, bool value) { slots_[static_cast<size_t>(index)].flag = value; }

float AnimatorParameters::Number(int index) const {
    const Slot& slot = slots_[static_cast<size_t>(index)];
    // Needs a controller, because the declared type decides which of the slot's values counts.
    return controller_->parameters[static_cast<size_t>(index)].type == AnimatorControllerParameterType::Int
               ? static_cast<float>(slot.integer)
               : slot.number;
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
    const Slot& slot = slots_[static_cast<size_t>(condition.parameter)];
    switch (condition.mode) {
        case AnimatorConditionMode::If: return slot.flag;
        case AnimatorConditionMode::IfNot: return !slot.flag;
        case AnimatorConditionMode::Greater: return Number(condition.parameter) > condition.threshold;
        case AnimatorConditionMode::Less: return Number(condition.parameter) < condition.threshold;
        // The threshold is stored as a float and rounded to the nearest integer: 1.6 compares as
        // 2.
        case AnimatorConditionMode::Equals: return slot.integer == static_cast<int>(std::lround(condition.threshold));
        case AnimatorConditionMode::NotEqual: return slot.integer != static_cast<int>(std::lround(condition.threshold));
    }
    return false;
}

void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    // Plain bools in the same conditions keep their value.
    for (const AnimatorCondition& condition : conditions)
        if (controller_->parameters[static_cast<size_t>(condition.parameter)].type ==
            AnimatorControllerParameterType::Trigger)
            slots_[static_cast<size_t>(condition.parameter)].flag = false;
}

}  // namespace hb
