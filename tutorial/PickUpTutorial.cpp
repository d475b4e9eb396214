/*
 * Completes a step after a reported pick-up. OnItemPicked sets a flag instead of reporting, so a
 * pick-up made early is kept until the step is current and checked.
 */
#include "tutorial/PickUpTutorial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"

namespace hb {

HB_REGISTER(PickUpTutorial);

void PickUpTutorial::Describe(TypeBuilder<PickUpTutorial>& type) {
    type.Field("ammoId", &PickUpTutorial::ammoId).Operation("OnItemPicked", &PickUpTutorial::OnItemPicked);
}

void PickUpTutorial::OnItemPicked() {
    picked = true;
    Log::Info("Ammo Picked");
}

void PickUpTutorial::CheckIfHappening() {
    if (completed || !picked) return;
    ReportCompletion();
}

}  // namespace hb
