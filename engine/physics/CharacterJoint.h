#pragma once

#include "engine/physics/Joint.h"

namespace hb {

// A ball joint with limits, for ragdolls: the body twists about `axis` between lowTwistLimit and
// highTwistLimit, and swings away from it by at most swing1Limit about `swingAxis` and
// swing2Limit about the axis across both. Angles in degrees.
class CharacterJoint : public Joint {
    HB_TYPE(CharacterJoint, Joint)

public:
    static void Describe(TypeBuilder<CharacterJoint>& type);

    Vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
};

}  // namespace hb
