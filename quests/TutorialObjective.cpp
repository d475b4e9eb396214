/*
 * Polls the tutorial for completion and passes each check on to the base step.
 */
#include "quests/TutorialObjective.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(TutorialObjective);

void TutorialObjective::Describe(TypeBuilder<TutorialObjective>& type) {
    type.Field("tutorialManager", &TutorialObjective::tutorialManager);
}

void TutorialObjective::Validate(WiringCheck& check) const {
    QuestObjective::Validate(check);
    if (!tutorialManager) check.Missing("tutorialManager");
}

void TutorialObjective::CheckProgress() {
    // Once true, the tutorial is not asked again, so a later false cannot undo it.
    if (!isComplete && tutorialManager) isComplete = tutorialManager->IsTutorialCompleted();
    QuestObjective::CheckProgress();
}

}  // namespace hb
