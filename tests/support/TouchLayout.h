#pragma once

#include "engine/backend/sdl/TouchControls.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace hb::test {

// A touch control as the interface's rectangles are laid out: from the bottom-left corner, in
// pixels, as large as a finger on it counts.
struct TouchCircle {
    std::string label;
    Vec2 center{0.0f};
    float radius = 0.0f;
};

// The phone's touch controls and its stick, laid out for a screen of `width` x `height`.
inline std::vector<TouchCircle> TouchCircles(int width, int height, const TouchStyle& style = {}) {
    TouchControls touch;
    touch.SetStyle(style);
    touch.EnsureLayout(width, height);
    // The controls count from the top-left corner; the interface from the bottom-left.
    auto up = [height](Vec2 point) { return Vec2(point.x, static_cast<float>(height) - point.y); };
    std::vector<TouchCircle> circles;
    for (const TouchControls::Control& control : touch.controls())
        circles.push_back({control.label, up(control.center), control.reach()});
    circles.push_back({"stick", up(touch.stickHome()), touch.stickRadius()});
    return circles;
}

// How far a circle's edge stays outside a rectangle (negative where they overlap), in pixels.
inline float Clearance(const ScreenRect& rect, Vec2 center, float radius) {
    Vec2 nearest = glm::clamp(center, rect.min, rect.max());
    return glm::length(center - nearest) - radius;
}

inline bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Whether a rectangle lies on a screen of `width` x `height` (to a pixel's rounding).
inline bool OnScreen(const ScreenRect& rect, int width, int height) {
    return rect.min.x >= -0.5f && rect.min.y >= -0.5f && rect.max().x <= static_cast<float>(width) + 0.5f &&
           rect.max().y <= static_cast<float>(height) + 0.5f;
}

inline bool OnScreen(const TouchCircle& circle, int width, int height) {
    return OnScreen(ScreenRect{circle.center - Vec2(circle.radius), Vec2(2.0f * circle.radius)}, width, height);
}

}  // namespace hb::test
