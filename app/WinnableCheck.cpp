/*
 * Looks through one loaded scene for content that would stop the player from winning, and writes
 * each finding to the shared report. Run picks the checks: those on quests, kill targets and time
 * limits depend on PlaysALevel, while the guards' footing is checked either way. The checks share
 * no results, so their order only sets the order of the report. MissingLevelScenes stands apart:
 * it needs no loaded scene and returns its findings as lines of text.
 */
#include "app/WinnableCheck.h"

#include "ai/EnemyStatesManager.h"
#include "app/ContentCheck.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "flow/GameData.h"
#include "quests/KillObjective.h"
#include "quests/LocationObjectives.h"
#include "quests/Quest.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace hb {

void WinnableCheck::Run() {
    if (PlaysALevel(scene_)) {
        CheckQuestObjectives();
        CheckKillTargets();
        CheckTimeLimits();
    }
    CheckGuardsOnMesh();
}

// Matches by scene name against a freshly built level table; empty slots in the table are skipped.
bool WinnableCheck::PlaysALevel(const Scene& scene) {
    GameData table;
    for (const std::shared_ptr<LevelData>& level : table.levels)
        if (level && level->levelName == scene.name()) return true;
    return false;
}

// The quest completes once its last objective does, each in turn: with none it never completes,
// and an objective listed again is one the quest waits on a second time after it is done.
void WinnableCheck::CheckQuestObjectives() {
    for (const Quest* quest : scene_.FindObjectsOfType<Quest>(true)) {
        if (quest->objectives.empty()) {
            report_.Report(*quest, "objectives", "the quest has no objectives, so it can never be completed");
            continue;
        }
        // Keyed by the objective's address, so two separate objectives with equal settings do not
        // count as a repeat.
        std::map<const QuestObjective*, std::pair<size_t, size_t>> listed;  // first index, times
        for (size_t i = 0; i < quest->objectives.size(); ++i)
            if (const QuestObjective* objective = quest->objectives[i].get()) {
                // A repeat leaves the stored first index alone and only raises the count. For the
                // list A, B, A the entry for A ends as (0, 2), reported at objectives/0 as listed
                // 2 times.
                auto [entry, added] = listed.try_emplace(objective, i, 0);
                ++entry->second.second;
            }
        for (const auto& [objective, place] : listed)
            if (place.second > 1)
                report_.Report(*quest, fmt::format("objectives/{}", place.first),
                               fmt::format("the objective {} is listed {} times; it is done once",
                                           objective->gameObject().PathInScene(), place.second));
    }
}

void WinnableCheck::CheckKillTargets() {
    // The names are gathered first so that each kill objective needs one lookup; the match is
    // exact, including case. An objective with an empty enemyID is passed over.
    std::set<std::string> guards;
    for (const EnemyStatesManager* guard : scene_.FindObjectsOfType<EnemyStatesManager>(true))
        guards.insert(guard->gameObject().name);
    for (const KillObjective* kill : scene_.FindObjectsOfType<KillObjective>(true))
        if (!kill->enemyID.empty() && !guards.contains(kill->enemyID))
            report_.Report(*kill, "enemyID",
                           fmt::format("no guard in the scene is named \"{}\", so the objective is never done", kill->enemyID));
}

// The timer counts up from the level's start and fails the level once it reaches the limit.
void WinnableCheck::CheckTimeLimits() {
    // Written as "not above zero" so that a NaN limit is reported along with zero and negative
    // ones.
    for (const LocationObjectives* place : scene_.FindObjectsOfType<LocationObjectives>(true))
        if (place->hasTime && !(place->time > 0.0f))
            report_.Report(*place, "time",
                           fmt::format("the time limit is {} s, so it has run out before the player can move", place->time));
}

void WinnableCheck::CheckGuardsOnMesh() {
    for (const EnemyStatesManager* guard : scene_.FindObjectsOfType<EnemyStatesManager>(true)) {
        Vec3 at = guard->transform().position();
        // The search is bounded by kOnMeshDistance, so a guard slightly off the mesh passes and
        // only one with no mesh within that distance is reported.
        if (!mesh_.NearestPoint(at, ContentCheck::kOnMeshDistance))
            report_.Report(guard->gameObject().PathInScene(),
                           fmt::format("the guard at ({:.2f}, {:.2f}, {:.2f}) stands off the nav mesh, where it can "
                                       "neither walk nor be reached",
                                       at.x, at.y, at.z));
    }
}

std::vector<std::string> WinnableCheck::MissingLevelScenes(const Runtime& runtime) {
    std::vector<std::string> problems;
    GameData table;
    std::string file = (runtime.options().assetsRoot / "build.json").string();
    // Counts by index because the message gives the level's place in the table; empty slots are
    // skipped but still counted, so the number stays true.
    for (size_t i = 0; i < table.levels.size(); ++i) {
        const std::shared_ptr<LevelData>& level = table.levels[i];
        if (level && runtime.buildList().IndexOf(level->levelName) < 0)
            problems.push_back(fmt::format("{}: /scenes: level {} plays in \"{}\", which the build list does not hold", file,
                                           i, level->levelName));
    }
    return problems;
}

}  // namespace hb
