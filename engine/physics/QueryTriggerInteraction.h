#pragma once

#include "engine/data/Codec.h"

namespace hb {

// Whether a ray cast or overlap counts trigger volumes. UseGlobal takes the project's choice,
// Physics::queriesHitTriggers(), which is true (queries hit triggers) unless changed.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace hb

HB_ENUM_NAMES(hb::QueryTriggerInteraction, "UseGlobal", "Ignore", "Collide");
