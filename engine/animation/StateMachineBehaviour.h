#pragma once

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/data/Asset.h"
#include "engine/data/Described.h"

#include <memory>

namespace hb {

class Animator;

// A behaviour attached to a state of an animator controller. Derive from it, declare
// HB_TYPE(Name, StateMachineBehaviour) and HB_REGISTER(Name) with a Describe of its fields; the
// controller file attaches it by type name with those fields:
//
//   "behaviours": [{"type": "ChangeStateInt", "stateName": "TakeDown", "stateValue": 66}]
//
// Each animator gets its own copy of every behaviour of its controller, so a behaviour may keep
// state. The hooks run in the animator's update, after the state machines have advanced:
// OnStateEnter once each time the state is entered (by a transition, a cross-fade or Play),
// OnStateExit once when that entry ends (its fade-out finished, or at once when Play replaced it).
class StateMachineBehaviour : public Asset {
    HB_TYPE(StateMachineBehaviour, void)

public:
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

    // A new behaviour of the same type with the same field values.
    std::shared_ptr<StateMachineBehaviour> Clone() const;
};

}  // namespace hb
