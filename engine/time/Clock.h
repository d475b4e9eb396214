#pragma once

#include <cstdint>

namespace hb {

// The time of one runtime; read through Time.
struct Clock {
    double time = 0.0;            // scaled, since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;       // scaled frame time
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    double frameStartUnscaledTime = 0.0;  // unscaledTime when the current or last frame began
};

}  // namespace hb
