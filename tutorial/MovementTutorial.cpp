#include "tutorial/MovementTutorial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace hb {

HB_REGISTER(MovementTutorial);

void MovementTutorial::Describe(TypeBuilder<MovementTutorial>& type) {
    type.Field("Axis_X", &MovementTutorial::Axis_X)
        .Field("Axis_Y", &MovementTutorial::Axis_Y)
        .Field("movementTime", &MovementTutorial::movementTime);
}

void MovementTutorial::InitTutorial() { Tutorial::InitTutorial(); }

void MovementTutorial::CheckIfHappening() {
    if (completed) return;
    if (Input::GetAxis(Axis_X) > 0.0f || Input::GetAxis(Axis_Y) > 0.0f) timer += Time::deltaTime();
    if (timer < movementTime) return;
    HideIndicator();
    ReportCompletion();
}

}  // namespace hb
