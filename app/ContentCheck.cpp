#include "app/ContentCheck.h"

#include "app/CheckFinding.h"
#include "app/EnclosureCheck.h"
#include "app/PlayerReach.h"
#include "ai/WaypointGroup.h"
#include "controller/Item.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "flow/EndLevelTrigger.h"
#include "flow/GameData.h"
#include "quests/QuestManager.h"
#include "tutorial/Tutorial.h"
#include "world/Door.h"
#include "world/LevelBounds.h"
#include "world/PickUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace hb {

namespace {

// How far a point may lie from the mesh and still count as on it: an object stands on the
// floor, its pivot a little above or below the surface the mesh follows.
constexpr float kOnMeshDistance = 0.75f;

// Whether a path in the scene names a level's spawn point: "Spawn/Level<number>", at the top or
// under any object.
bool IsSpawnPointPath(std::string_view path) {
    constexpr std::string_view kSpawn = "Spawn/Level";
    size_t at = path.rfind(kSpawn);
    if (at == std::string_view::npos || (at > 0 && path[at - 1] != '/')) return false;
    std::string_view number = path.substr(at + kSpawn.size());
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void CollectSpawnPoints(const GameObject& object, std::vector<const GameObject*>& found) {
    if (IsSpawnPointPath(object.PathInScene())) found.push_back(&object);
    for (const Transform* child : object.transform().children()) CollectSpawnPoints(child->gameObject(), found);
}

}  // namespace

ContentCheck::ContentCheck(Runtime& runtime, std::string file, bool enclosure)
    : runtime_(runtime), file_(std::move(file)), enclosure_(enclosure) {}

std::vector<std::string> ContentCheck::Run() {
    CheckSpawnPoints();
    CheckRoutes();
    CheckReachable();
    CheckQuests();
    CheckDoors();
    CheckTutorialOrder();
    if (enclosure_) CheckEnclosure();
    return problems_;
}

void ContentCheck::Report(const std::string& path, const std::string& what) {
    problems_.push_back(fmt::format("{}: {}: {}", file_, path, what));
}

// A component copied from a template has no place in this file; its object path stands in.
void ContentCheck::Report(const Component& component, const std::string& field, const std::string& what) {
    const std::string& pointer = component.dataPointer();
    if (pointer.empty()) Report(component.gameObject().PathInScene(), fmt::format("{}: {}", field, what));
    else Report(fmt::format("{}/{}", pointer, field), fmt::format("{} ({})", what, component.gameObject().PathInScene()));
}

void ContentCheck::CheckSpawnPoints() {
    std::vector<const GameObject*> found;
    for (const GameObject* root : runtime_.scene().Roots()) CollectSpawnPoints(*root, found);
    NavMesh& mesh = NavigationSystem::Get().mesh();
    for (const GameObject* spawn : found) {
        Vec3 position = spawn->transform().position();
        if (!mesh.NearestPoint(position, kOnMeshDistance)) {
            Report(spawn->PathInScene(), fmt::format("the spawn point at {} is off the nav mesh", Where(position)));
            continue;
        }
        spawns_.push_back({spawn->PathInScene(), {position.x, position.y, position.z}});
    }
}

void ContentCheck::CheckRoutes() {
    NavMesh& mesh = NavigationSystem::Get().mesh();
    for (const WaypointGroup* group : runtime_.scene().FindObjectsOfType<WaypointGroup>(true)) {
        for (size_t i = 0; i < group->wayPoints.size(); ++i) {
            const Transform* point = group->wayPoints[i].get();
            if (!point) continue;  // the wiring check names empty entries
            Vec3 position = point->position();
            if (!mesh.NearestPoint(position, kOnMeshDistance))
                Report(group->gameObject().PathInScene(),
                       fmt::format("WaypointGroup.wayPoints/{}: the route point {} at {} is off the nav mesh", i,
                                   point->gameObject().PathInScene(), Where(position)));
        }
    }
}

void ContentCheck::CheckReachable() {
    if (spawns_.empty()) return;
    PlayerReach reach(NavigationSystem::Get().mesh(), runtime_.scene());
    std::vector<std::pair<const GameObject*, const char*>> targets;
    for (const PickUp* pickUp : runtime_.scene().FindObjectsOfType<PickUp>(true)) targets.emplace_back(&pickUp->gameObject(), "pick-up");
    for (const EndLevelTrigger* end : runtime_.scene().FindObjectsOfType<EndLevelTrigger>(true))
        targets.emplace_back(&end->gameObject(), "objective");
    for (const Place& spawn : spawns_) {
        Vec3 from(spawn.position[0], spawn.position[1], spawn.position[2]);
        for (const auto& [object, kind] : targets) {
            Vec3 to = object->transform().position();
            if (!reach.CanWalk(from, to))
                Report(object->PathInScene(),
                       fmt::format("the {} at {} cannot be reached on the nav mesh from {}", kind, Where(to), spawn.path));
        }
    }
}

// A level scene says where it is played, one box of bounds, and no way from a spawn leads out.
void ContentCheck::CheckEnclosure() {
    if (spawns_.empty()) return;
    std::vector<LevelBounds*> bounds = runtime_.scene().FindObjectsOfType<LevelBounds>(true);
    if (bounds.empty()) {
        if (PlaysALevel())
            Report("LevelBounds", "the level scene has none, so nothing shows that the player stays in");
        return;
    }
    for (size_t i = 1; i < bounds.size(); ++i)
        Report(bounds[i]->gameObject().PathInScene(),
               fmt::format("a second LevelBounds; the level's bounds are those of {}", bounds[0]->gameObject().PathInScene()));
    std::vector<CheckPlace> places;
    for (const Place& spawn : spawns_)
        places.push_back({spawn.path, Vec3(spawn.position[0], spawn.position[1], spawn.position[2])});
    for (const CheckFinding& finding : EnclosureCheck(*bounds[0]).Run(places)) Report(finding.path, finding.what);
}

bool ContentCheck::PlaysALevel() const {
    GameData table;
    return std::any_of(table.levels.begin(), table.levels.end(), [&](const std::shared_ptr<LevelData>& level) {
        return level && level->levelName == runtime_.scene().name();
    });
}

// Only scenes that play levels hold the quests of the level table.
void ContentCheck::CheckQuests() {
    if (!PlaysALevel()) return;
    GameData table;
    for (const QuestManager* quests : runtime_.scene().FindObjectsOfType<QuestManager>(true))
        if (quests->quest.size() < table.levels.size())
            Report(quests->gameObject().PathInScene(),
                   fmt::format("QuestManager.quest: {} quests for the {} levels of the level table", quests->quest.size(),
                               table.levels.size()));
}

// A key that no pick-up gives is the door's own wiring problem; here, a key that the player
// cannot walk to without first going through the door it opens.
void ContentCheck::CheckDoors() {
    if (spawns_.empty()) return;
    PlayerReach reach(NavigationSystem::Get().mesh(), runtime_.scene());
    std::vector<PickUp*> pickUps = runtime_.scene().FindObjectsOfType<PickUp>(true);
    for (const Door* door : runtime_.scene().FindObjectsOfType<Door>(true)) {
        if (door->unlocked || door->itemRequired.empty()) continue;
        bool keyExists = false;
        bool keyReachable = false;
        for (const PickUp* pickUp : pickUps) {
            if (!pickUp->itemData || pickUp->itemData->itemID != door->itemRequired) continue;
            keyExists = true;
            Vec3 at = pickUp->transform().position();
            for (const Place& spawn : spawns_)
                keyReachable = keyReachable ||
                               reach.CanWalk(Vec3(spawn.position[0], spawn.position[1], spawn.position[2]), at, door);
        }
        if (keyExists && !keyReachable)
            Report(door->gameObject().PathInScene(),
                   fmt::format("Door.itemRequired: the key \"{}\" for this locked door cannot be reached from the spawn point",
                               door->itemRequired));
    }
}

// The manager starts the step of order 0 and then looks for order + 1 each time: with no 0 the
// tutorial never begins, at a gap it stops for good, and of two steps with one order it always
// takes the first registered (the first created). Only steps that will register count: those
// active and enabled when the scene starts.
void ContentCheck::CheckTutorialOrder() {
    std::vector<const Tutorial*> steps;
    for (const Tutorial* step : runtime_.scene().FindObjectsOfType<Tutorial>()) {
        if (!step->enabled()) continue;
        if (step->order < 0) Report(*step, "order", fmt::format("order {} is below 0, so the step never runs", step->order));
        else steps.push_back(step);
    }
    if (steps.empty()) return;
    std::stable_sort(steps.begin(), steps.end(), [](const Tutorial* a, const Tutorial* b) { return a->order < b->order; });
    if (steps.front()->order != 0)
        Report(*steps.front(), "order",
               fmt::format("no step has order 0, so the tutorial never starts; the lowest order is {}", steps.front()->order));
    for (size_t i = 1; i < steps.size(); ++i) {
        const Tutorial& previous = *steps[i - 1];
        const Tutorial& step = *steps[i];
        if (step.order == previous.order)
            Report(step, "order",
                   fmt::format("order {} repeats that of {}, which is always taken instead", step.order,
                               previous.gameObject().PathInScene()));
        else if (step.order > previous.order + 1)
            Report(step, "order",
                   fmt::format("order {} follows {}: no step has order {}, so the tutorial stops there", step.order,
                               previous.order, previous.order + 1));
    }
}

}  // namespace hb
