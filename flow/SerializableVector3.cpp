/*
 * Formats the three components as bracketed text, in x, y, z order.
 */
#include "flow/SerializableVector3.h"

#include <fmt/format.h>

namespace hb {

std::string SerializableVector3::ToString() const { return fmt::format("[{}, {}, {}]", x, y, z); }

}  // namespace hb
