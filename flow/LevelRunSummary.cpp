// The "level" section of the headless closing line: which level is played, how it ended, the
// alarms raised and the real seconds played until the outcome.
#include "engine/core/RunSummary.h"
#include "engine/scene/Scene.h"
#include "flow/DataHandler.h"
#include "flow/LevelManager.h"

namespace hb {

namespace {

const char* OutcomeName(LevelManager::Outcome outcome) {
    switch (outcome) {
        case LevelManager::Outcome::Complete: return "complete";
        case LevelManager::Outcome::Failed: return "failed";
        case LevelManager::Outcome::Playing: break;
    }
    return "playing";
}

std::optional<nlohmann::json> LevelSection(Scene& scene) {
    LevelManager* level = scene.FindObjectOfType<LevelManager>();
    if (!level) return std::nullopt;
    DataHandler* handler = DataHandler::Instance();
    return nlohmann::json{{"index", handler ? handler->selectedLevelIndex : -1},
                          {"outcome", OutcomeName(level->outcome())},
                          {"alarms", level->alaramCount},
                          {"timePlayed", level->timePlayed()}};
}

[[maybe_unused]] const bool levelSection = RunSummary::AddSection("level", LevelSection);

}  // namespace

}  // namespace hb
