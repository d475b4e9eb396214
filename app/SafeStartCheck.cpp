#include "app/SafeStartCheck.h"

#include "ai/EnemyStatesManager.h"
#include "ai/GuardRound.h"
#include "ai/GuardView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "flow/DataHandler.h"
#include "flow/GameData.h"
#include "quests/LocationObjectives.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <optional>

namespace hb {

namespace {

// The player's capsule: a guard's volume that touches it wakes him.
constexpr float kPlayerRadius = 0.3f;
// Bodies this far apart in height do not meet: one stands on a floor above the other.
constexpr float kBodyHeight = 1.8f;

// Whether a guard standing at `guard` walks into a player standing at `place`: near it across,
// and on its floor, not on the floor above or below.
bool WalksOver(const Vec3& guard, const Vec3& place) {
    return glm::length(Vec3(guard.x - place.x, 0.0f, guard.z - place.z)) < SafeStartCheck::kOnRoute &&
           std::abs(guard.y - place.y) < kBodyHeight;
}

std::optional<CheckPlace> ExitOf(const Quest& quest) {
    if (quest.objectives.empty() || !quest.objectives.back()) return std::nullopt;
    const auto* reach = dynamic_cast<const LocationObjectives*>(quest.objectives.back().get());
    if (!reach || !reach->targetLocation) return std::nullopt;
    return CheckPlace{reach->targetLocation->PathInScene(), reach->targetLocation->transform().position()};
}

struct Meeting {
    float second;
    bool onRoute;  // he walks over the place, rather than seeing it
};

std::optional<Meeting> FirstMeeting(const GuardView& view, const std::vector<GuardRound::Pose>& poses, const Vec3& place) {
    for (const GuardRound::Pose& pose : poses) {
        if (WalksOver(pose.position, place)) return Meeting{pose.second, true};
        if (view.Sees(pose.position, pose.rotation, place, kPlayerRadius)) return Meeting{pose.second, false};
    }
    return std::nullopt;
}

}  // namespace

SafeStartCheck::SafeStartCheck(const Scene& scene) : scene_(scene) {}

std::vector<CheckFinding> SafeStartCheck::Run() const {
    std::vector<CheckFinding> findings;
    const QuestManager* registry = scene_.FindObjectOfType<QuestManager>();
    const Quest* quest = registry ? registry->SelectedQuest() : nullptr;
    if (!quest) return findings;
    std::optional<CheckPlace> spawn;
    if (quest->spawnPoint) spawn = CheckPlace{quest->spawnPoint->PathInScene(), quest->spawnPoint->transform().position()};
    std::optional<CheckPlace> exit = ExitOf(*quest);
    for (const EnemyStatesManager* guard : scene_.FindObjectsOfType<EnemyStatesManager>()) {
        GuardView view(*guard);
        GuardRound round(*guard);
        std::string who = guard->gameObject().PathInScene();
        if (spawn)
            if (std::optional<Meeting> met = FirstMeeting(view, round.Poses(kIdleSeconds), spawn->position))
                findings.push_back({spawn->path, fmt::format("a player waiting here {} {} at second {:.1f} of his round",
                                                             met->onRoute ? "is walked into by" : "is seen by", who,
                                                             met->second)});
        if (exit)
            if (std::optional<Meeting> met = FirstMeeting(view, round.Poses(round.FirstCycleSeconds()), exit->position))
                findings.push_back({exit->path, fmt::format("the level's exit {} {} at second {:.1f} of his round",
                                                            met->onRoute ? "lies on the round of" : "is in view of", who,
                                                            met->second)});
    }
    return findings;
}

std::vector<std::string> SafeStartCheck::RunOnLevels(Runtime& runtime, const std::string& scene, const std::string& file) {
    std::vector<std::string> lines;
    // Only a level is played here: a frame of the menus would write the save.
    if (!runtime.scene().FindObjectOfType<QuestManager>(true)) return lines;
    std::vector<int> levels;
    GameData table;
    for (size_t i = 0; i < table.levels.size(); ++i)
        if (table.levels[i] && table.levels[i]->levelName == runtime.scene().name()) levels.push_back(static_cast<int>(i));
    if (levels.empty()) levels.push_back(-1);  // as the save selects it
    for (int level : levels) {
        if (level >= 0) {
            if (!DataHandler::Instance()) return lines;
            DataHandler::Instance()->selectedLevelIndex = level;
            if (!runtime.LoadSceneNow(scene)) return lines;
        }
        runtime.FixedRateFrame();
        for (const CheckFinding& finding : SafeStartCheck(runtime.scene()).Run())
            lines.push_back(fmt::format("{}: {}: {}", file, finding.path, finding.what));
    }
    return lines;
}

}  // namespace hb
