#pragma once

#include "engine/animation/StateMachineBehaviour.h"

#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// Attached to states of the player's animator controller: entering the state sets the integer
// "takeDownType" to stateValue. stateName and valOnExit are kept for the controller's authors.
class ChangeStateInt : public StateMachineBehaviour {
    HB_TYPE(ChangeStateInt, StateMachineBehaviour)

public:
    static void Describe(TypeBuilder<ChangeStateInt>& type);

    std::string stateName;
    int stateValue = 0;
    int valOnExit = 0;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace hb
