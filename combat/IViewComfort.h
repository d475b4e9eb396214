#pragma once

namespace hb {

// How the player wants the view to move, from the game's settings (the data handler implements
// it). Found in the scene on first use and cached; with none the game's own view holds.
class IViewComfort {
public:
    virtual ~IViewComfort() = default;

    // The camera's field of view when not aiming, in degrees; 0 for the camera's own. Aiming
    // narrows it in the same proportion as it narrows the camera's own.
    virtual float FieldOfView() const = 0;
    // From 0 (off: reduced motion) to 1 (as the game comes).
    virtual float ShakeStrength() const = 0;
    virtual float SlowMotionStrength() const = 0;
    // Whether the thief vision's blur is drawn.
    virtual bool RadialBlur() const = 0;
};

}  // namespace hb
