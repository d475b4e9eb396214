/*
 * Writes one configured integer to the animator when a state is entered; nothing is written on
 * exit, so the value stays until something else sets it.
 */
#include "controller/ChangeStateInt.h"

#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(ChangeStateInt);

void ChangeStateInt::Describe(TypeBuilder<ChangeStateInt>& type) {
    type.Field("stateName", &ChangeStateInt::stateName)
        .Field("stateValue", &ChangeStateInt::stateValue)
        .Field("valOnExit", &ChangeStateInt::valOnExit);
}

void ChangeStateInt::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    animator.SetInteger(Statics::Instance().takeDownHash, stateValue);
}

}  // namespace hb
