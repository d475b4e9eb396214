#pragma once

#include "engine/data/OperationArgument.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace hb {

class GameObject;
class TypeInfo;
struct OperationInfo;

// A list of reactions configured in the scene and raised by the code with no arguments:
//
//   "OnDeath": [{"target": "Level/Manager", "component": "LevelManager",
//                "operation": "GameOver", "argument": 2}]
//
// "component" may be "GameObject" for the object's own operations (SetActive). Targets,
// operations and arguments are checked when the scene loads. Code may add listeners as well.
//
// A control's list can hand the control's value to an operation that takes a number or a flag
// instead of a fixed argument:
//
//   "onValueChanged": [{"target": "Audio", "component": "SoundManager", "operation": "SetSFXVolume",
//                       "passValue": true}]
//
// Raised with a value, such a call gets it (rounded for an int, non-zero for a bool); raised
// without one, it gets 0.
class EventList {
public:
    struct Call {
        Ref<GameObject> target;
        const TypeInfo* component = nullptr;
        const OperationInfo* operation = nullptr;
        OperationArgument argument;
        bool passValue = false;
    };

    // Calls every reaction in order. A target destroyed since loading is reported and skipped.
    void Invoke() const;
    // The same, handing `value` to the calls that take the raiser's value.
    void Invoke(float value) const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t size() const { return calls.size() + listeners_.size(); }

    std::vector<Call> calls;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace hb
