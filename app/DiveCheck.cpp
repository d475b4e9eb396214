/*
 * Reports dives that would not land on the level, testing them once for each quest that has a
 * dive, with that quest's object active. A scene with no such quest is tested once as it stands.
 * The same dive can therefore appear several times, told apart by the quest named in the text.
 */
#include "app/DiveCheck.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "quests/Quest.h"
#include "world/DiveController.h"

#include <fmt/format.h>

namespace hb {

namespace {

void CheckDives(const Scene& scene, const Quest* starting, std::vector<CheckFinding>& problems) {
    // Must precede the landing tests, so that they query physics that matches the current
    // transforms.
    Physics::SyncTransforms();
    for (const DiveController* dive : scene.FindObjectsOfType<DiveController>(true)) {
        Vec3 from = dive->transform().position();
        if (DiveController::LandsOnTheLevel(from)) continue;
        std::string when = starting ? fmt::format(" as {} starts", starting->gameObject().PathInScene()) : std::string();
        problems.push_back({dive->gameObject().PathInScene(),
                            fmt::format("the dive from ({:.2f}, {:.2f}, {:.2f}) would miss the level{}: no floor on the "
                                        "nav mesh lies below it",
                                        from.x, from.y, from.z, when)});
    }
}

}  // namespace

std::vector<CheckFinding> DiveCheck::Run(Scene& scene) {
    std::vector<CheckFinding> problems;
    std::vector<Quest*> diveQuests;
    for (Quest* quest : scene.FindObjectsOfType<Quest>(true))
        if (quest->questInfo.HasDive()) diveQuests.push_back(quest);
    if (diveQuests.empty()) CheckDives(scene, nullptr, problems);
    for (Quest* quest : diveQuests) {
        GameObject& world = quest->gameObject();
        bool wasActive = world.activeSelf();
        world.SetActive(true);
        CheckDives(scene, quest, problems);
        // Put back before the next quest is tried, so that one quest's objects cannot serve as
        // floor for another's dive.
        world.SetActive(wasActive);
    }
    return problems;
}

}  // namespace hb
