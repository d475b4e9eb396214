/*
 * Completes a tutorial step on a button click. Starting the step adds a click listener to the
 * button found for each entry of tutorialBtns. A click only sets a flag; the next check by the
 * manager turns that flag into a completion report.
 */
#include "tutorial/ButtonTutorial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(ButtonTutorial);

void ButtonTutorial::Describe(TypeBuilder<ButtonTutorial>& type) { type.Operation("PressBtn", &ButtonTutorial::PressBtn); }

// Without a button under each entry the step can never be done, and the tutorial stops there.
void ButtonTutorial::Validate(WiringCheck& check) const {
    Tutorial::Validate(check);
    // An empty list needs its own test, since the loops over the entries have nothing to report
    // for it.
    if (tutorialBtns.empty()) check.Problem("tutorialBtns", "a button step needs at least one button");
    for (size_t i = 0; i < tutorialBtns.size(); ++i)
        if (tutorialBtns[i] && !tutorialBtns[i]->GetComponentInChildren<Button>(true))
            check.Problem(fmt::format("tutorialBtns[{}]", i), "no Button on it or among its children");
}

void ButtonTutorial::InitTutorial() {
    Tutorial::InitTutorial();
    for (const Ref<GameObject>& entry : tutorialBtns) {
        if (!entry) continue;
        // The listener holds a Ref and tests it because the button can outlive the step; a click
        // after the step is gone then does nothing.
        if (Button* button = entry->GetComponentInChildren<Button>(true))
            button->onClick.AddListener([self = Ref<ButtonTutorial>(this)] {
                if (self) self->PressBtn();
            });
    }
}

void ButtonTutorial::PressBtn() {
    pressed = true;
    Log::Info("Pressed");
}

void ButtonTutorial::CheckIfHappening() {
    if (completed || !pressed) return;
    HideIndicator();
    ReportCompletion();
}

}  // namespace hb
