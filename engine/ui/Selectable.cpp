/*
 * Decides whether a control accepts input and which colour it shows. The state flags are set from
 * outside, and the tint is worked out from them on each call, so a change to a canvas group above
 * needs no notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace hb {

HB_REGISTER(Selectable);

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Operation("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the control's own object, so a group placed there counts too.
    for (const Transform* at = &transform(); at; at = at->parent()) {
        for (CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
            // A disabled group neither blocks input nor shields the control from its parents.
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            // Tested after `interactable`, so a group that ignores its parents can still block the
            // control itself.
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

Graphic* Selectable::graphic() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

// The order sets priority: disabled beats pressed, and pressed beats hovered or selected.
Vec4 Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed) return pressedColor;
    if (hovered || selected) return highlightedColor;
    return normalColor;
}

}  // namespace hb
