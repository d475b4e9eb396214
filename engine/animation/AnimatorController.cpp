/*
 * Finds states and parameters by name hash with a linear scan that gives the first match's index,
 * or -1 when nothing matches or the list is empty.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(AnimatorController);

int AnimatorControllerLayer::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

}  // namespace hb
