#pragma once

namespace hb {

// How strongly each device turns the camera (1 as the game comes) and whether looking up and
// down is the other way round.
struct LookSettings {
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 5.0f;

    float mouse = 1.0f;
    float stick = 1.0f;
    float touch = 1.0f;
    bool inverted = false;

    bool operator==(const LookSettings&) const = default;
};

}  // namespace hb
