#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// The box a level is played in, in world space: its garden walls, hedges and the house inside
// them, from below the lowest floor to above the roof. Nothing in play reads it; `housebreak
// check` proves from it that the player cannot leave the level, and the headless summary says
// whether the player is still inside.
class LevelBounds : public Component {
    HB_TYPE(LevelBounds, Component)

public:
    static void Describe(TypeBuilder<LevelBounds>& type);

    Vec3 center{0.0f};
    Vec3 size{0.0f};

    Bounds box() const { return {center, size * 0.5f}; }
    // How far `point` lies outside the box: 0 inside, else the distance to its nearest face.
    float DistanceOutside(const Vec3& point) const;
};

}  // namespace hb
