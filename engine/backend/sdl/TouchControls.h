#pragma once

#include "engine/backend/sdl/ButtonTable.h"
#include "engine/input/TouchStyle.h"
#include "engine/math/MathTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ImDrawList;

namespace hb {

// The on-screen controls of phone mode, in pixels from the top-left corner:
// - a floating stick on the left: a finger that goes down in the left part of the screen (off the
//   buttons) centres the stick where it landed, and its offset, up to the stick's radius, gives
//   the movement axes ("Horizontal", "Vertical"; up is positive);
// - a drag area, the rest of the screen: a finger dragged there turns the view ("Mouse X",
//   "Mouse Y"), like the mouse;
// - round buttons on the right: fire ("Fire1"), aim ("Fire2"), crouch ("Jump"), sprint ("Fire3"),
//   interact (E), reload (R) and next weapon (a step of "Mouse ScrollWheel").
// Each finger keeps the control it went down on until it comes up.
//
// The style shrinks the layout and fades the drawing. The game's own layout already fills what
// the HUD leaves of a phone's screen (its top for the pause button, alarm, notifications and
// dialogue), so a larger scale keeps it as it is.
class TouchControls {
public:
    struct Control {
        std::string label;
        std::string button;  // the button name it holds in the ButtonTable
        Vec2 center{0.0f};
        float radius = 0.0f;  // of the ring drawn
        // A finger a little outside the ring still counts.
        float reach() const { return radius * 1.15f; }
    };

    static constexpr int kSourceBase = 4000;

    // Takes effect at the next layout.
    void SetStyle(const TouchStyle& style);
    // Lays the controls out for a screen of this size, unless they already are.
    void EnsureLayout(int width, int height);
    const std::vector<Control>& controls() const { return controls_; }
    // Where the stick rests when no finger holds it, drawn as a ring of this radius.
    Vec2 stickHome() const { return stickHome_; }
    float stickRadius() const { return stickRadius_; }

    // True when the finger landed on the controls (always, once laid out: the drag area takes the rest).
    bool FingerDown(int64_t finger, const Vec2& pixel, ButtonTable& buttons);
    void FingerMove(int64_t finger, const Vec2& pixel);
    void FingerUp(int64_t finger, ButtonTable& buttons);
    void ReleaseAll(ButtonTable& buttons);

    // The stick's value now, and the drag since the last call, in pixels (down is positive y).
    Vec2 stick() const;
    Vec2 TakeLookDelta();

    void Paint(ImDrawList& list) const;

private:
    enum class Role { Stick, Look, Button };
    struct Finger {
        Role role;
        Vec2 origin;
        Vec2 position;
        size_t control = 0;
    };

    std::vector<Control> controls_;
    std::map<int64_t, Finger> fingers_;
    Vec2 lookDelta_{0.0f};
    Vec2 stickHome_{0.0f};
    float stickRadius_ = 1.0f;
    float stickAreaRight_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    TouchStyle style_;
};

}  // namespace hb
