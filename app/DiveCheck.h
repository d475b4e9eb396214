#pragma once

#include "app/CheckFinding.h"

#include <vector>

namespace hb {

class Scene;

// The content check's look at a level's opening skydive: a dive placed where it would fall past
// the level (nothing below, or only a floor the nav mesh does not cover) is moved over the spawn
// point when it starts, which the player sees as a jump through the sky.
class DiveCheck {
public:
    // Every dive of the scene, inactive ones too, in the world of each quest that starts with a
    // dive: a level's guards and objectives lie under its quest, which the level's start wakes.
    static std::vector<CheckFinding> Run(Scene& scene);
};

}  // namespace hb
