// The quests' part of a headless run's closing line: the started quest's phase, how far its
// objectives got, the hint the player reads and the phase changes with their reasons.
#include "engine/core/RunSummary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "quests/Quest.h"
#include "quests/QuestObjective.h"

#include <nlohmann/json.hpp>

namespace hb {
namespace {

nlohmann::json QuestEntry(const Quest& quest) {
    nlohmann::json transitions = nlohmann::json::array();
    for (const Quest::Transition& transition : quest.recentTransitions()) transitions.push_back(transition.Describe());
    nlohmann::json objectives = nlohmann::json::array();
    for (const Ref<QuestObjective>& objective : quest.objectives)
        if (objective)
            objectives.push_back({{"name", objective->Name()},
                                  {"description", objective->Description()},
                                  {"complete", objective->IsComplete()}});
    return {{"name", quest.gameObject().PathInScene()},
            {"phase", Quest::PhaseName(quest.phase())},
            {"currentObjective", quest.currentObjective},
            {"objectivesCompleted", quest.objectivesCompleted},
            {"objectives", objectives},
            {"transitions", transitions}};
}

std::optional<nlohmann::json> QuestsSection(Scene& scene) {
    nlohmann::json list = nlohmann::json::array();
    for (const Quest* quest : scene.FindObjectsOfType<Quest>())
        if (quest->phase() != Quest::Phase::waiting) list.push_back(QuestEntry(*quest));
    if (list.empty()) return std::nullopt;
    return list;
}

[[maybe_unused]] const bool questsSection = RunSummary::AddSection("quests", QuestsSection);

}  // namespace
}  // namespace hb
