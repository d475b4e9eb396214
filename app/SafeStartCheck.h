#pragma once

#include "app/CheckFinding.h"

#include <string>
#include <vector>

namespace hb {

class Runtime;
class Scene;

// Whether a level's start and its way out are safe from its guards, by their own sight rule
// (GuardView, as the heat map asks it) along their rounds as they will walk them (GuardRound):
// a player who stands at the spawn point doing nothing for kIdleSeconds is seen by no guard, and
// no guard's round walks over the exit (the place the quest's last objective asks the player to
// reach) or looks at it. A finding names the guard and the second of his round.
class SafeStartCheck {
public:
    static constexpr float kIdleSeconds = 60.0f;
    // A guard passing this close to the exit, on its floor, walks over it.
    static constexpr float kOnRoute = 1.5f;

    // `scene` with its level's quest started (its guards and the player in place).
    explicit SafeStartCheck(const Scene& scene);

    std::vector<CheckFinding> Run() const;

    // Loads `scene` once for each level of the level table it plays (a scene file: once, as the
    // save's selected level), runs a frame to start the quest and checks it. Lines as the content
    // check writes them, with `file` in front.
    static std::vector<std::string> RunOnLevels(Runtime& runtime, const std::string& scene, const std::string& file);

private:
    const Scene& scene_;
};

}  // namespace hb
