/*
 * Turns one named input button into two scene events, polled in Update.
 */
#include "tutorial/InputButtonEvents.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(InputButtonEvents);

void InputButtonEvents::Describe(TypeBuilder<InputButtonEvents>& type) {
    type.Field("buttonName", &InputButtonEvents::buttonName)
        .Field("OnButtonDown", &InputButtonEvents::OnButtonDown)
        .Field("OnButtonUp", &InputButtonEvents::OnButtonUp);
}

void InputButtonEvents::Validate(WiringCheck& check) const {
    if (!InputNames::IsButton(buttonName))
        check.Problem("buttonName", "\"" + buttonName + "\" is not a button of the input layer");
}

void InputButtonEvents::Update() {
    // The two tests are independent, with no else: if a press and a release are both reported in
    // one frame, both events are raised, down first, so a bound hold flag ends as released.
    if (Input::GetButtonDown(buttonName)) OnButtonDown.Invoke();
    if (Input::GetButtonUp(buttonName)) OnButtonUp.Invoke();
}

}  // namespace hb
