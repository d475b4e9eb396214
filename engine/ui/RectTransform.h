#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// A rectangle on the screen, in canvas units (see Canvas), placed in its parent's rectangle the
// way most engines do it: the anchors are fractions of the parent's rectangle (equal anchors pin a
// point, different ones stretch), `sizeDelta` is the size beyond the anchors' span,
// `anchoredPosition` moves the pivot away from its anchor point, and `pivot` is the point of the
// rectangle that sits there. The parent's rectangle is that of the nearest ancestor with a
// RectTransform, or the whole screen for an object on the canvas itself. Y grows upwards. The
// object's Transform then moves it by its local position and scales it by its local scale (UiTree).
class RectTransform : public Component {
    HB_TYPE(RectTransform, Component)

public:
    static void Describe(TypeBuilder<RectTransform>& type);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
};

// An axis-aligned rectangle in screen pixels from the bottom-left corner.
struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    // Places `rect` inside this one; canvas units become pixels by `scale`.
    ScreenRect Place(const RectTransform& rect, float scale) const;
};

}  // namespace hb
