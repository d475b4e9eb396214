#pragma once

#include "engine/math/MathTypes.h"

namespace hb {

// Whatever noise and alarms send to look at a place: the guards. Shots, footsteps and the alarm
// live below the guards, so they reach them through this interface, found on a collider's object
// or its nearest ancestor with the usual component lookup.
class IAlertable {
public:
    virtual ~IAlertable() = default;

    // The position is the player's at the moment of the noise, wherever the noise was made.
    virtual void ToAlert(const Vec3& position) = 0;
};

}  // namespace hb
