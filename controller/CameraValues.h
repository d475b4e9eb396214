#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Described.h"

namespace hb {

template <class T>
class TypeBuilder;

// The camera rig's tuning: {"type": "CameraValues", ...}. Read-only at run time.
class CameraValues : public Asset {
    HB_TYPE(CameraValues, void)

public:
    static void Describe(TypeBuilder<CameraValues>& type);

    float turnSmoothing = 0.1f;  // seconds; 0.1 or less uses the look input unsmoothed
    float normalFov = 0.0f;
    float moveSpeed = 8.0f;  // follow rate per second; pivot height change in units per second
    float aimSpeed = 25.0f;  // follow rate per second while aiming; field-of-view rate
    float speed_x = 8.0f;
    float speed_y = 8.0f;
    float minAngle = -35.0f;
    float maxAngle = 35.0f;
    float normalX = 0.0f;
    float normalY = 0.0f;
    float crouchingY = 0.0f;
    float normalZ = 0.0f;
    float aimX = 0.0f;
    float aimZ = 0.0f;

    // Pull-in: when something solid lies between the pivot and the camera, the camera moves in
    // along that line, eases back out when the way is clear, and keeps `floorClearance` above the
    // floor. Pulled in closer than `riseBelow` it rises towards `riseHeight` above the pivot, so
    // that in a tight spot it looks over the shoulder rather than into the back of the head.
    // Closer to the target's body than `hideWithin`, the view leaves him out.
    // Off, the camera always sits at the configured distance.
    bool pullIn = true;
    float pullInRadius = 0.08f;      // metres; at least the camera's near-plane corners are kept clear
    float pullOutSpeed = 4.0f;       // metres per second of easing back out (and down)
    float floorClearance = 0.2f;     // metres the camera keeps above the floor under the pivot
    float riseBelow = 1.0f;          // metres of pulled-in distance below which the camera rises
    float riseHeight = 0.45f;        // metres it rises when pulled in all the way
    float hideWithin = 0.3f;         // metres from the target's body within which he is left out of the view
};

}  // namespace hb
