#pragma once

#include <string>
#include <vector>

namespace hb {

class ContentCheck;
class NavMesh;
class Runtime;
class Scene;

// The part of `housebreak check` that looks for content which loads and runs but cannot be won:
// a quest with no objectives or with one objective listed more than once, a kill objective for a
// guard that is not in the scene, a time limit that has run out before the level starts, a guard
// standing off the nav mesh (under the floor, say), and a level whose scene the build list does
// not hold.
class WinnableCheck {
public:
    WinnableCheck(ContentCheck& report, Scene& scene, NavMesh& mesh) : report_(report), scene_(scene), mesh_(mesh) {}

    // The checks of one loaded scene, reported through `report`. Only the quests of a scene that
    // plays a level must be winnable (the test range's quest only hands out weapons).
    void Run();

    // Whether a level of the level table plays in `scene`.
    static bool PlaysALevel(const Scene& scene);

    // The levels of the level table whose scenes the build list does not hold, one line each
    // naming the build list's file.
    static std::vector<std::string> MissingLevelScenes(const Runtime& runtime);

private:
    void CheckQuestObjectives();
    void CheckKillTargets();
    void CheckTimeLimits();
    void CheckGuardsOnMesh();

    ContentCheck& report_;
    Scene& scene_;
    NavMesh& mesh_;
};

}  // namespace hb
