#pragma once

#include "engine/animation/AnimatorController.h"

#include <set>
#include <string_view>
#include <vector>

namespace hb {

// The live parameter values of one animator, addressed by name hash. Ints and bools are kept as
// exact values beside the float; triggers are bools that transitions consume.
class AnimatorParameters {
public:
    void Reset(const AnimatorController* controller);

    // Index of the parameter with this hash and type, or -1 after reporting (once per id and
    // type) why not, naming the animator's object and the parameter's name when known.
    int Find(int id, AnimatorControllerParameterType type, std::string_view owner, std::string_view name) const;
    int IndexOf(int id) const;

    float Float(int index) const { return slots_[static_cast<size_t>(index)].number; }
    int Int(int index) const { return slots_[static_cast<size_t>(index)].integer; }
    bool Bool(int index) const { return slots_[static_cast<size_t>(index)].flag; }
    void SetFloat(int index, float value);
    void SetDamped(int index, float target, float dampTime, float deltaTime);
    void SetInt(int index, int value);
    void SetBool(int index, bool value);
    // Float parameters read as themselves, ints as their value: the input of blend trees.
    float Number(int index) const;

    bool Holds(const AnimatorCondition& condition) const;
    // Clears the triggers that these conditions test.
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

private:
    struct Slot {
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
        float velocity = 0.0f;
    };

    const AnimatorController* controller_ = nullptr;
    std::vector<Slot> slots_;
    mutable std::set<std::pair<int, int>> reported_;
};

}  // namespace hb
