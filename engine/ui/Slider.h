#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace hb {

class RectTransform;

// A value between `minValue` and `maxValue`, set by dragging across the slider's rectangle from
// left to right. The fill rectangle stretches from the left edge to the value and the handle
// sits at it (their anchors are set). `onValueChanged` is raised whenever the value changes, with the new value for calls
// that pass it.
class Slider : public Selectable {
    HB_TYPE(Slider, Selectable)

public:
    static void Describe(TypeBuilder<Slider>& type);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    EventList onValueChanged;

    // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float newValue);
    float normalizedValue() const;
    void UpdateVisuals();

    void Start() override;
    void OnPointerDown(const Vec2& point, const ScreenRect& rect) override;
    void OnPointerDrag(const Vec2& point, const ScreenRect& rect) override;
};

}  // namespace hb
