/*
 * Raises onClick through Press, which pointer clicks, submits and the registered operation all
 * reach; a disabled or non-interactable button ignores the press silently.
 */
#include "engine/ui/Button.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"

namespace hb {

HB_REGISTER(Button);

void Button::Describe(TypeBuilder<Button>& type) {
    type.Field("onClick", &Button::onClick).Operation("Press", &Button::Press);
}

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace hb
