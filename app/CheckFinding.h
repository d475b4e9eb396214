#pragma once

#include "engine/math/MathTypes.h"

#include <fmt/format.h>

#include <string>

namespace hb {

// A place a content check starts from: a spawn point, an exit, with its object path.
struct CheckPlace {
    std::string path;
    Vec3 position{0.0f};
};

// One problem a content check found: where (an object path) and what is wrong there.
struct CheckFinding {
    std::string path;
    std::string what;
};

// A place in a finding's text: "(1.00, 0.00, -2.50)".
inline std::string Where(const Vec3& p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

}  // namespace hb
