/*
 * Completes a step once a button has been held long enough in total. UpDown only stores whether
 * the button is down; the check adds the frame time while it is.
 */
#include "tutorial/HoldButtonTutorial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/time/Time.h"

namespace hb {

HB_REGISTER(HoldButtonTutorial);

void HoldButtonTutorial::Describe(TypeBuilder<HoldButtonTutorial>& type) {
    type.Field("ButtonName", &HoldButtonTutorial::ButtonName)
        .Field("movementTime", &HoldButtonTutorial::movementTime)
        .Operation("UpDown", &HoldButtonTutorial::UpDown);
}

void HoldButtonTutorial::UpDown(bool b) { isTrue = b; }

void HoldButtonTutorial::CheckIfHappening() {
    if (completed) return;
    // A button already held when the step becomes current counts from the first check, without a
    // new press.
    if (isTrue) timer += Time::deltaTime();
    if (timer >= movementTime) ReportCompletion();
}

}  // namespace hb
