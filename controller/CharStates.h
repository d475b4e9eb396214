#pragma once

#include "engine/data/Codec.h"

namespace hb::player {

// The player's movement mode. The guards have an enumeration of the same name in their own
// namespace.
enum class CharStates { normal = 0, onAir = 1, cover = 2, vaulting = 3 };

}  // namespace hb::player

HB_ENUM_NAMES(hb::player::CharStates, "normal", "onAir", "cover", "vaulting");
