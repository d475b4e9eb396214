#include "tutorial/ButtonTutorial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace hb {

HB_REGISTER(ButtonTutorial);

void ButtonTutorial::Describe(TypeBuilder<ButtonTutorial>& type) { type.Operation("PressBtn", &ButtonTutorial::PressBtn); }

void ButtonTutorial::InitTutorial() {
    Tutorial::InitTutorial();
    for (const Ref<GameObject>& entry : tutorialBtns) {
        if (!entry) continue;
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
