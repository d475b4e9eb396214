#pragma once

#include "engine/data/Codec.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace hb {

template <class T>
class TypeBuilder;

// A place given either by coordinates (3D or 2D) or by a named zone of the level.
class Location : public Component {
    HB_TYPE(Location, Component)

public:
    enum class ZoneTypes : int32_t { A = 0, B = 1, C = 2, None = 3 };

    static void Describe(TypeBuilder<Location>& type);

    Location() = default;
    explicit Location(const Vec3& coordinate) : worldCord3D(coordinate) {}
    explicit Location(const Vec2& coordinate) : worldCord2D(coordinate) {}
    explicit Location(ZoneTypes place) : zone(place) {}

    const Vec3& WorldCord3D() const { return worldCord3D; }
    const Vec2& WorldCord2D() const { return worldCord2D; }
    ZoneTypes Zone() const { return zone; }

private:
    Vec3 worldCord3D{0.0f};
    Vec2 worldCord2D{0.0f};
    ZoneTypes zone = ZoneTypes::None;
};

}  // namespace hb

HB_ENUM_NAMES(hb::Location::ZoneTypes, "A", "B", "C", "None");
