/*
 * On a mobile platform, overwrites the placement of the RectTransform on the same object once, on
 * Awake. Validate reports a missing RectTransform, while Awake just leaves without one.
 */
#include "engine/ui/PhoneRect.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Application.h"
#include "engine/ui/RectTransform.h"

namespace hb {

HB_REGISTER(PhoneRect);

void PhoneRect::Describe(TypeBuilder<PhoneRect>& type) {
    type.Field("anchorMin", &PhoneRect::anchorMin)
        .Field("anchorMax", &PhoneRect::anchorMax)
        .Field("pivot", &PhoneRect::pivot)
        .Field("anchoredPosition", &PhoneRect::anchoredPosition)
        .Field("sizeDelta", &PhoneRect::sizeDelta);
}

void PhoneRect::Validate(WiringCheck& check) const {
    if (!GetComponent<RectTransform>()) check.Problem("", "needs a RectTransform on its object to place");
}

// Awake comes before the object is first laid out, also for a panel that starts hidden.
void PhoneRect::Awake() {
    if (!Application::isMobilePlatform()) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // All five fields are replaced together, including those left at their defaults: an unset
    // sizeDelta still makes the size 100 by 100 beyond the anchors' span.
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = anchoredPosition;
    rect->sizeDelta = sizeDelta;
}

}  // namespace hb
