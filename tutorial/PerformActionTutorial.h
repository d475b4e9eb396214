#pragma once

#include "tutorial/Tutorial.h"
#include "tutorial/PerformActions.h"

namespace hb {

// Done when the player performs actionToPerform while this step is current.
class PerformActionTutorial : public Tutorial {
    HB_TYPE(PerformActionTutorial, Tutorial)

public:
    static void Describe(TypeBuilder<PerformActionTutorial>& type);

    PerformActions actionToPerform = PerformActions::climbWall;

    void OnActionPerformed(PerformActions action);
};

}  // namespace hb
