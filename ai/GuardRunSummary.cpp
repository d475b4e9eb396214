// The guards' part of a headless run's closing line: where each stands, its state and the
// state changes it went through lately, with their reasons.
#include "ai/EnemyStatesManager.h"
#include "engine/core/RunSummary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace hb {
namespace {

nlohmann::json Triple(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json Guard(const EnemyStatesManager& guard) {
    nlohmann::json transitions = nlohmann::json::array();
    for (const EnemyStatesManager::Transition& transition : guard.recentTransitions())
        transitions.push_back(transition.Describe());
    return {{"name", guard.gameObject().PathInScene()},
            {"state", std::string(EnumNames<guard::CharStates>::names[static_cast<int>(guard.state())])},
            {"active", guard.activeAI},
            {"position", Triple(guard.transform().position())},
            {"waypoint", guard.currentWaypoint},
            {"transitions", transitions}};
}

std::optional<nlohmann::json> GuardsSection(Scene& scene) {
    std::vector<EnemyStatesManager*> guards = scene.FindObjectsOfType<EnemyStatesManager>();
    if (guards.empty()) return std::nullopt;
    nlohmann::json list = nlohmann::json::array();
    for (const EnemyStatesManager* guard : guards) list.push_back(Guard(*guard));
    return list;
}

[[maybe_unused]] const bool guardsSection = RunSummary::AddSection("guards", GuardsSection);

}  // namespace
}  // namespace hb
