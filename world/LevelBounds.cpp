/*
 * Measures how far a point lies outside an axis-aligned box.
 */
#include "world/LevelBounds.h"

#include "engine/data/TypeBuilder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace hb {

HB_REGISTER(LevelBounds);

void LevelBounds::Describe(TypeBuilder<LevelBounds>& type) {
    type.Field("center", &LevelBounds::center).Field("size", &LevelBounds::size, [](const Vec3& value) -> std::string {
        return glm::any(glm::lessThanEqual(value, Vec3(0.0f))) ? "expected a size above 0 along each axis" : "";
    });
}

float LevelBounds::DistanceOutside(const Vec3& point) const {
    // Each axis keeps only its excess over the half size. With center 0 and size 10, the point (8,
    // 9, 0) gives (3, 4, 0), a distance of 5.
    Vec3 beyond = glm::max(glm::abs(point - center) - size * 0.5f, Vec3(0.0f));
    return glm::length(beyond);
}

}  // namespace hb
