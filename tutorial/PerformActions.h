/*
 * Lists the actions a step can wait for, names in value order.
 */
#pragma once

#include "engine/data/Codec.h"

#include <cstdint>

namespace hb {

enum class PerformActions : int32_t { climbWall = 0, changeWeapon = 1 };

}  // namespace hb

HB_ENUM_NAMES(hb::PerformActions, "climbWall", "changeWeapon");
