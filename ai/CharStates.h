#pragma once

#include "engine/data/Codec.h"

namespace hb::guard {

// A guard's state. The player's movement modes are an enumeration of the same name in their own
// namespace.
enum class CharStates { patrol = 0, alert = 1, chase = 2, attack = 3, search = 4 };

}  // namespace hb::guard

HB_ENUM_NAMES(hb::guard::CharStates, "patrol", "alert", "chase", "attack", "search");
