/*
 * Completes a step as soon as a matching action is reported, without a per-frame check. An action
 * that comes before the step is current is dropped, not remembered.
 */
#include "tutorial/PerformActionTutorial.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(PerformActionTutorial);

void PerformActionTutorial::Describe(TypeBuilder<PerformActionTutorial>& type) {
    type.Field("actionToPerform", &PerformActionTutorial::actionToPerform)
        .Operation("OnActionPerformed", &PerformActionTutorial::OnActionPerformed);
}

void PerformActionTutorial::OnActionPerformed(PerformActions action) {
    if (action == actionToPerform) ReportCompletion();
}

}  // namespace hb
