/*
 * Registers the anchor layout fields and turns them into a pixel rectangle inside a given parent
 * rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(RectTransform);

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

ScreenRect ScreenRect::Place(const RectTransform& rect, float scale) const {
    // Anchors are fractions of a size already in pixels, so only sizeDelta and anchoredPosition
    // take the scale. In an 800x600 parent at the origin, the default fields at scale 2 give size
    // 200x200, pivot point (400, 300) and min (300, 200).
    Vec2 anchorLow = min + rect.anchorMin * size;
    Vec2 anchorHigh = min + rect.anchorMax * size;
    ScreenRect placed;
    placed.size = (anchorHigh - anchorLow) + rect.sizeDelta * scale;
    Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * rect.pivot + rect.anchoredPosition * scale;
    placed.min = pivotPoint - placed.size * rect.pivot;
    return placed;
}

}  // namespace hb
