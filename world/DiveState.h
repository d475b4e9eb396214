/*
 * Names the skydive's phases; the names are indexed by value, so both orders must match.
 */
#pragma once

#include "engine/data/Codec.h"

#include <cstdint>

namespace hb {

enum class DiveState : int32_t { dive = 0, glide = 1, land = 2 };

}  // namespace hb

HB_ENUM_NAMES(hb::DiveState, "dive", "glide", "land");
