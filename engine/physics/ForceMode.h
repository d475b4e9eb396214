#pragma once

#include "engine/data/Codec.h"

namespace hb {

// How Rigidbody::AddForce reads its vector: a force (newtons, over the step), an impulse
// (newton seconds, at once), a velocity change (metres per second, at once, whatever the mass),
// or an acceleration (over the step, whatever the mass).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace hb

HB_ENUM_NAMES(hb::ForceMode, "Force", "Impulse", "VelocityChange", "Acceleration");
