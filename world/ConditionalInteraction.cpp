/*
 * Registers the marker type; it has no fields to describe.
 */
#include "world/ConditionalInteraction.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(ConditionalInteraction);

}  // namespace hb
