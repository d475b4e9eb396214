#pragma once

#include "engine/data/Codec.h"

#include <cstdint>

namespace hb {

// A drift notification is the one small line kept up to date in place instead of stacking anew.
enum class SmallNotifType : int32_t { normal = 0, drift = 1 };

}  // namespace hb

HB_ENUM_NAMES(hb::SmallNotifType, "normal", "drift");
