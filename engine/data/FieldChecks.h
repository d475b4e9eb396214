#pragma once

#include <string>

namespace hb {

// Checks for TypeBuilder::Field shared by several types: each returns "" or what is wrong.
inline std::string NotNegative(float value) { return value < 0.0f ? "expected a value of 0 or more" : ""; }

}  // namespace hb
