/*
 * Registers the limited ball joint and describes its swing axis and angle limits, each with a
 * check that returns an error text, or an empty string when the value is acceptable.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(CharacterJoint);

namespace {
std::string SwingLimit(float degrees) {
    return degrees < 0.0f || degrees > 180.0f ? "expected a swing limit from 0 to 180 degrees" : "";
}
// Twist limits are signed, as they mark both ends of a range about the axis; swing limits are
// magnitudes and start at 0.
std::string TwistLimit(float degrees) {
    return degrees < -180.0f || degrees > 180.0f ? "expected a twist limit from -180 to 180 degrees" : "";
}
}  // namespace

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& type) {
    type.Field("swingAxis", &CharacterJoint::swingAxis, [](const Vec3& value) -> std::string {
            return value == Vec3(0.0f) ? "expected a non-zero axis" : "";
        })
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit, TwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit, TwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit, SwingLimit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit, SwingLimit);
}

}  // namespace hb
