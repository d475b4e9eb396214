/*
 * Turns a pointer position into a value, and the value into anchors of the fill and handle
 * rectangles. A press is handled as a drag, so both end in SetValue, which limits the value, moves
 * the visuals and raises the event last. Start places the visuals from the fields without raising
 * it.
 */
#include "engine/ui/Slider.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace hb {

HB_REGISTER(Slider);

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float newValue) {
    // std::clamp needs its lower bound first, so the ends are sorted; minValue may be the larger
    // one.
    float clamped = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    bool changed = clamped != value;
    value = clamped;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Reversed ends work too, as both differences turn negative: from 10 to 0, a value of 4 gives
    // -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    float at = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = Vec2(0.0f, 0.0f);
        fill->anchorMax = Vec2(at, 1.0f);
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = Vec2(at, 0.0f);
        handle->anchorMax = Vec2(at, 1.0f);
    }
}

void Slider::Start() { UpdateVisuals(); }

void Slider::OnPointerDown(const Vec2& point, const ScreenRect& rect) { OnPointerDrag(point, rect); }

void Slider::OnPointerDrag(const Vec2& point, const ScreenRect& rect) {
    if (rect.size.x <= 0.0f) return;
    float at = std::clamp((point.x - rect.min.x) / rect.size.x, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * at);
}

}  // namespace hb
