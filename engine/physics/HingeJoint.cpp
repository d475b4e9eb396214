/*
 * Registers the hinge joint and describes its limit switch and angles, which carry no value checks
 * here.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(HingeJoint);

void HingeJoint::Describe(TypeBuilder<HingeJoint>& type) {
    type.Field("useLimits", &HingeJoint::useLimits)
        .Field("minLimit", &HingeJoint::minLimit)
        .Field("maxLimit", &HingeJoint::maxLimit);
}

}  // namespace hb
