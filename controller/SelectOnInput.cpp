/*
 * Selects one object at the first non-zero vertical axis reading and then stays quiet until the
 * component is disabled. The flag buttonSelected is the latch between the two: Update sets it and
 * OnDisable clears it.
 */
#include "controller/SelectOnInput.h"

#include "controller/Statics.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(SelectOnInput);

void SelectOnInput::Describe(TypeBuilder<SelectOnInput>& type) {
    type.Field("eventSystem", &SelectOnInput::eventSystem).Field("selectedObject", &SelectOnInput::selectedObject);
}

void SelectOnInput::Validate(WiringCheck& check) const {
    if (!eventSystem) check.Missing("eventSystem");
    if (!selectedObject) check.Missing("selectedObject");
}

void SelectOnInput::Update() {
    // Without an event system the latch is not set, so a later input can still make the selection.
    if (Input::GetAxisRaw(Statics::Instance().verticalInput) == 0.0f || buttonSelected || !eventSystem) return;
    eventSystem->SetSelectedGameObject(selectedObject.get());
    buttonSelected = true;
}

void SelectOnInput::OnDisable() { buttonSelected = false; }

}  // namespace hb
