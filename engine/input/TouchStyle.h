#pragma once

namespace hb {

// How the phone's on-screen touch controls look: their size against the game's own layout (the
// player's UI scale times the controls' own size) and how opaque they are drawn.
struct TouchStyle {
    static constexpr float kMinSize = 0.6f;
    static constexpr float kMaxSize = 1.0f;
    static constexpr float kMinOpacity = 0.2f;

    float scale = 1.0f;
    float opacity = 1.0f;

    bool operator==(const TouchStyle&) const = default;
};

}  // namespace hb
