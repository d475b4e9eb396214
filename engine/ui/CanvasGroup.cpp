/*
 * Registers the group's settings as plain data; Selectable::IsInteractable reads two of them while
 * it walks up the hierarchy.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(CanvasGroup);

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace hb
