#pragma once

namespace hb {

// The scene's camera shake as the weapons see it; the HUD implements it. Found in the scene on
// first use and cached; with none in the scene a shot simply does not shake the camera.
class ICameraShake {
public:
    virtual ~ICameraShake() = default;

    // Adds to whatever the previous shake left.
    virtual void ShakeCamera(float amount, float duration) = 0;
};

}  // namespace hb
