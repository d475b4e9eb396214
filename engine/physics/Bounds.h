/*
 * Holds a box as centre and half size, which reduces the containment and overlap tests to one
 * comparison per axis.
 */
#pragma once

#include "engine/math/MathTypes.h"

#include <glm/common.hpp>

namespace hb {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool Contains(const Vec3& point) const { return glm::all(glm::lessThanEqual(glm::abs(point - center), extents)); }
    // Touching boxes count as overlapping: with centres 3 apart on X and extents 1 and 2, 3 <= 3
    // holds on that axis.
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
    }
};

}  // namespace hb
