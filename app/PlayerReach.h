#pragma once

#include "engine/math/MathTypes.h"

#include <vector>

namespace hb {

class Door;
class NavMesh;
class Scene;

// Where a player can walk to. The nav mesh is the guards' map, and a closed door's panel cuts it
// in two; the player opens doors, so each door joins the mesh just in front of it to the mesh
// just behind it.
class PlayerReach {
public:
    PlayerReach(NavMesh& mesh, const Scene& scene);

    // Whether `to` can be walked to from `from`, through any door but `shut` (none if null).
    bool CanWalk(const Vec3& from, const Vec3& to, const Door* shut = nullptr) const;

private:
    struct Doorway {
        const Door* door;
        Vec3 front;
        Vec3 back;
    };

    NavMesh& mesh_;
    std::vector<Doorway> doorways_;
};

}  // namespace hb
