/*
 * Binds the camera rig's tuning fields to names, so that a CameraValues asset can be described as
 * data and read by CameraHandler.
 */
#include "controller/CameraValues.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(CameraValues);

// Names and members pair one to one, covering every field the class declares; a new tuning field
// needs its own entry here. No range is checked: CameraHandler raises a negative pullInRadius or
// riseHeight to 0, but clamps the tilt to minAngle and maxAngle as given, so minAngle must not
// exceed maxAngle.
void CameraValues::Describe(TypeBuilder<CameraValues>& type) {
    type.Field("turnSmoothing", &CameraValues::turnSmoothing)
        .Field("normalFov", &CameraValues::normalFov)
        .Field("moveSpeed", &CameraValues::moveSpeed)
        .Field("aimSpeed", &CameraValues::aimSpeed)
        .Field("speed_x", &CameraValues::speed_x)
        .Field("speed_y", &CameraValues::speed_y)
        .Field("minAngle", &CameraValues::minAngle)
        .Field("maxAngle", &CameraValues::maxAngle)
        .Field("normalX", &CameraValues::normalX)
        .Field("normalY", &CameraValues::normalY)
        .Field("crouchingY", &CameraValues::crouchingY)
        .Field("normalZ", &CameraValues::normalZ)
        .Field("aimX", &CameraValues::aimX)
        .Field("aimZ", &CameraValues::aimZ)
        .Field("pullIn", &CameraValues::pullIn)
        .Field("pullInRadius", &CameraValues::pullInRadius)
        .Field("pullOutSpeed", &CameraValues::pullOutSpeed)
        .Field("floorClearance", &CameraValues::floorClearance)
        .Field("riseBelow", &CameraValues::riseBelow)
        .Field("riseHeight", &CameraValues::riseHeight)
        .Field("hideWithin", &CameraValues::hideWithin);
}

}  // namespace hb
