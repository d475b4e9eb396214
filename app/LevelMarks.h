#pragma once

#include "engine/math/MathTypes.h"

#include <optional>
#include <vector>

namespace hb {

class Scene;

// Where the selected level's quest starts the player and, objective by objective in the quest's
// order, where each is done: the place to reach, the items or interactions to collect, the guard
// to kill. The map draws them over the nav mesh so that a level reads as a route.
struct LevelMarks {
    std::optional<Vec3> spawn;
    // One entry per objective in order; an objective with no place in the level (the lesson, a
    // wait) has an empty list.
    std::vector<std::vector<Vec3>> objectives;

    static LevelMarks Of(Scene& scene);
};

}  // namespace hb
