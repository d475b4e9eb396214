/*
 * Gives each finger a role by where it lands and turns its movement into game input. FingerDown
 * records the role in fingers_, where it stays until FingerUp erases it. A button finger sets a
 * named entry in the caller's ButtonTable, while stick and look fingers are read back through
 * stick() and TakeLookDelta(). EnsureLayout has to run first, since FingerDown refuses fingers
 * while there are no controls. Paint draws from the same layout and finger records.
 */
#include "engine/backend/sdl/TouchControls.h"

#include <imgui.h>

#include <algorithm>

namespace hb {

namespace {
unsigned Colour(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }
ImVec2 Im(const Vec2& v) { return ImVec2(v.x, v.y); }
}  // namespace

void TouchControls::SetStyle(const TouchStyle& style) {
    if (style == style_) return;
    style_ = style;
    // Forgetting the size makes the next EnsureLayout rebuild even on an unchanged screen. Only
    // the scale needs that; Paint reads the opacity directly.
    width_ = height_ = 0;
}

void TouchControls::EnsureLayout(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    // One unit is a tenth of the shorter side. At 1280 by 720 and scale 1, u is 72, so the stick's
    // radius is 100.8 and Fire is centred at (1114.4, 554.4).
    float u = std::min(w, h) / 10.0f * std::min(style_.scale, 1.0f);
    stickHome_ = Vec2(2.4f * u, h - 2.4f * u);
    stickRadius_ = 1.4f * u;
    stickAreaRight_ = w * 0.4f;
    // Offsets from the bottom-right corner in units of u. The top-right corner is the pause
    // button's, and a control under a button of the interface never gets the finger. A tall
    // screen is only ten units wide: there Use and Next stand above the others, clear of the stick.
    bool tall = h > w;
    auto at = [&](float left, float up) { return Vec2(w - left * u, h - up * u); };
    // Held fingers refer to controls by index, so a rebuild in mid-press relies on the order and
    // the button names staying the same.
    controls_ = {
        {"Fire", "Fire1", at(2.3f, 2.3f), 1.2f * u},
        {"Aim", "Fire2", at(4.9f, 1.4f), 0.8f * u},
        {"Crouch", "Jump", at(4.7f, 3.7f), 0.7f * u},
        {"Sprint", "Fire3", at(2.9f, 5.1f), 0.7f * u},
        {"Reload", "R", at(1.0f, 4.9f), 0.6f * u},
        {"Use", "E", tall ? at(4.7f, 5.6f) : at(7.1f, 1.4f), 0.7f * u},
        {"Next", "Mouse ScrollWheel", tall ? at(1.0f, 6.5f) : at(6.7f, 3.4f), 0.6f * u},
    };
}

bool TouchControls::FingerDown(int64_t finger, const Vec2& pixel, ButtonTable& buttons) {
    if (controls_.empty()) return false;
    // Buttons are tested before the screen is split into stick and look areas, and the first one
    // in reach wins.
    for (size_t i = 0; i < controls_.size(); ++i) {
        const Control& control = controls_[i];
        if (glm::length(pixel - control.center) <= control.reach()) {
            fingers_[finger] = Finger{Role::Button, pixel, pixel, i};
            // The source number comes from the control's index, 4002 for Crouch, and FingerUp
            // clears the same number.
            buttons.SetSource(control.button, kSourceBase + static_cast<int>(i), true);
            return true;
        }
    }
    Role role = pixel.x < stickAreaRight_ ? Role::Stick : Role::Look;
    fingers_[finger] = Finger{role, pixel, pixel, 0};
    return true;
}

void TouchControls::FingerMove(int64_t finger, const Vec2& pixel) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // Drags add up over several events until TakeLookDelta collects them; a stick finger needs
    // only its latest position.
    if (it->second.role == Role::Look) lookDelta_ += pixel - it->second.position;
    it->second.position = pixel;
}

void TouchControls::FingerUp(int64_t finger, ButtonTable& buttons) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    if (it->second.role == Role::Button) {
        const Control& control = controls_[it->second.control];
        buttons.SetSource(control.button, kSourceBase + static_cast<int>(it->second.control), false);
    }
    fingers_.erase(it);
}

// FingerUp erases the entry it is given, so the loop restarts from the first finger each time
// instead of keeping an iterator.
void TouchControls::ReleaseAll(ButtonTable& buttons) {
    while (!fingers_.empty()) FingerUp(fingers_.begin()->first, buttons);
}

Vec2 TouchControls::stick() const {
    for (const auto& [id, finger] : fingers_) {
        if (finger.role != Role::Stick) continue;
        // With a radius of 100, a finger 50 right and 50 up gives (0.5, 0.5) after the flip of y,
        // and one 200 right is cut to (1, 0). Dividing only above length 1 also keeps a zero
        // offset out of the division.
        Vec2 offset = (finger.position - finger.origin) / stickRadius_;
        float length = glm::length(offset);
        if (length > 1.0f) offset /= length;
        return Vec2(offset.x, -offset.y);
    }
    return Vec2(0.0f);
}

Vec2 TouchControls::TakeLookDelta() {
    Vec2 delta = lookDelta_;
    lookDelta_ = Vec2(0.0f);
    return delta;
}

void TouchControls::Paint(ImDrawList& list) const {
    Vec2 base = stickHome_;
    Vec2 knob = stickHome_;
    std::vector<bool> pressed(controls_.size(), false);
    for (const auto& [id, finger] : fingers_) {
        if (finger.role == Role::Stick) {
            base = finger.origin;
            Vec2 value = stick();
            // The value is negated back to y down, and being limited to length 1 it keeps the
            // knob's centre within the ring.
            knob = base + Vec2(value.x, -value.y) * stickRadius_;
        } else if (finger.role == Role::Button) {
            pressed[finger.control] = true;
        }
    }
    float a = style_.opacity;
    list.AddCircleFilled(Im(base), stickRadius_, Colour(1, 1, 1, 0.12f * a), 40);
    list.AddCircle(Im(base), stickRadius_, Colour(1, 1, 1, 0.45f * a), 40, 3.0f);
    list.AddCircleFilled(Im(knob), stickRadius_ * 0.45f, Colour(1, 1, 1, 0.45f * a), 32);
    ImFont* font = ImGui::GetFont();
    for (size_t i = 0; i < controls_.size(); ++i) {
        const Control& control = controls_[i];
        list.AddCircleFilled(Im(control.center), control.radius, Colour(0.1f, 0.1f, 0.12f, (pressed[i] ? 0.7f : 0.35f) * a), 32);
        list.AddCircle(Im(control.center), control.radius, Colour(1, 1, 1, 0.6f * a), 32, 2.5f);
        // Labels scale with their button but stay at least 14 pixels high: a radius of 30 would
        // give 12.6, so 14 is used.
        float size = std::max(14.0f, control.radius * 0.42f);
        ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0.0f, control.label.c_str());
        list.AddText(font, size, ImVec2(control.center.x - extent.x * 0.5f, control.center.y - extent.y * 0.5f),
                     Colour(1, 1, 1, 0.9f * a), control.label.c_str());
    }
}

}  // namespace hb
