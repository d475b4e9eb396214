#include "tutorial/Tutorial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "tutorial/TutorialManager.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(Tutorial);

void Tutorial::Describe(TypeBuilder<Tutorial>& type) {
    type.Field("OnTutorialStart", &Tutorial::OnTutorialStart)
        .Field("OnTutorialEnd", &Tutorial::OnTutorialEnd)
        .Field("order", &Tutorial::order)
        .Field("explanation", &Tutorial::explanation)
        .Field("tutorialIndicator", &Tutorial::tutorialIndicator)
        .Field("tutorialBtns", &Tutorial::tutorialBtns);
}

void Tutorial::Validate(WiringCheck& check) const {
    for (size_t i = 0; i < tutorialBtns.size(); ++i)
        if (!tutorialBtns[i]) check.Missing(fmt::format("tutorialBtns[{}]", i));
}

void Tutorial::Start() {
    if (TutorialManager* manager = TutorialManager::Instance()) manager->tutorials.push_back(this);
}

void Tutorial::InitTutorial() {
    for (const Ref<GameObject>& button : tutorialBtns)
        if (button) button->SetActive(true);
    if (tutorialIndicator) tutorialIndicator->SetActive(true);
}

// The manager completes whichever step is current, so a step that is not current (an action
// reported before its turn) must not report, or it would complete another step.
void Tutorial::ReportCompletion() {
    if (completed) return;
    TutorialManager* manager = TutorialManager::Instance();
    if (manager && manager->currentTutorial.get() == this) manager->CompleteTutorial();
}

void Tutorial::HideIndicator() {
    if (tutorialIndicator) tutorialIndicator->SetActive(false);
}

}  // namespace hb
