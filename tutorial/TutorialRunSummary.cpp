// The "tutorial" section of the headless closing line: where the tutorial stands, its current
// step and its recent transitions. The manager hides itself when it is done, so it is looked
// for among inactive objects too.
#include "engine/core/RunSummary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialManager.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace hb {

namespace {

std::optional<nlohmann::json> TutorialSection(Scene& scene) {
    TutorialManager* manager = scene.FindObjectOfType<TutorialManager>(true);
    if (!manager) return std::nullopt;
    Tutorial* current = manager->currentTutorial.get();
    return nlohmann::json{{"phase", TutorialManager::PhaseName(manager->phase())},
                          {"current", current ? nlohmann::json(current->gameObject().name) : nlohmann::json()},
                          {"completed", manager->isCompleted},
                          {"transitions", manager->transitions()}};
}

[[maybe_unused]] const bool tutorialSection = RunSummary::AddSection("tutorial", TutorialSection);

}  // namespace

}  // namespace hb
