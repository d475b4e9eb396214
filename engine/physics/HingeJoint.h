#pragma once

#include "engine/physics/Joint.h"

namespace hb {

// Turns about `axis` only, between minLimit and maxLimit degrees when `useLimits` (elbows, knees).
class HingeJoint : public Joint {
    HB_TYPE(HingeJoint, Joint)

public:
    static void Describe(TypeBuilder<HingeJoint>& type);

    bool useLimits = false;
    float minLimit = 0.0f;
    float maxLimit = 0.0f;
};

}  // namespace hb
