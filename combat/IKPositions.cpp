/*
 * Registers the hand placement as a data asset with two fields.
 */
#include "combat/IKPositions.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(IKPositions);

void IKPositions::Describe(TypeBuilder<IKPositions>& type) {
    type.Field("pos", &IKPositions::pos).Field("rot", &IKPositions::rot);
}

}  // namespace hb
