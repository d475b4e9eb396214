#pragma once

#include <cstdint>

namespace hb {

// Game time of the running game. The frame time is the real frame time (headless: exactly
// 1 / target frame rate), capped at maximumDeltaTime, times the time scale. Inside FixedUpdate,
// deltaTime() is the physics step and time() the physics time, as physics code expects.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int64_t frameCount();
};

}  // namespace hb
