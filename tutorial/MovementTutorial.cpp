/*
 * Completes a step after enough time spent moving. Each check adds the frame time while an axis
 * reads above zero, and the step reports when the total reaches movementTime.
 */
#include "tutorial/MovementTutorial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"

namespace hb {

HB_REGISTER(MovementTutorial);

void MovementTutorial::Describe(TypeBuilder<MovementTutorial>& type) {
    type.Field("Axis_X", &MovementTutorial::Axis_X)
        .Field("Axis_Y", &MovementTutorial::Axis_Y)
        .Field("movementTime", &MovementTutorial::movementTime);
}

void MovementTutorial::Validate(WiringCheck& check) const {
    Tutorial::Validate(check);
    if (!InputNames::FindAxis(Axis_X)) check.Problem("Axis_X", "\"" + Axis_X + "\" is not an axis of the input layer");
    if (!InputNames::FindAxis(Axis_Y)) check.Problem("Axis_Y", "\"" + Axis_Y + "\" is not an axis of the input layer");
}

void MovementTutorial::InitTutorial() { Tutorial::InitTutorial(); }

void MovementTutorial::CheckIfHappening() {
    if (completed) return;
    // Both axes positive still add the frame time only once. At 0.02 s a frame, a movementTime of
    // 1 takes about 50 such frames, not necessarily in a row.
    if (Input::GetAxis(Axis_X) > 0.0f || Input::GetAxis(Axis_Y) > 0.0f) timer += Time::deltaTime();
    if (timer < movementTime) return;
    HideIndicator();
    ReportCompletion();
}

}  // namespace hb
