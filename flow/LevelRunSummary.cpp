// The "level" section of the headless closing line: which level is played, how it ended, the
// alarms raised, the real seconds played until the outcome, the hint line (the current
// objective's progress, which says how far a run got) and the failure message shown.
#include "engine/core/RunSummary.h"
#include "engine/scene/Scene.h"
#include "flow/DataHandler.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "hud/PlayerCanvas.h"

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

std::string TextOf(const Ref<Text>& text) { return text ? text->text : std::string(); }

// The quest writes its failure message on the HUD; failure zones and timed places write the
// level manager's line. Both are the same text in a scene that wires them to one label.
std::string FailureText(Scene& scene, const LevelManager& level) {
    if (const PlayerCanvas* hud = scene.FindObjectOfType<PlayerCanvas>())
        if (std::string text = TextOf(hud->lvlFailedTxt); !text.empty()) return text;
    return TextOf(level.uiElements.levelFailedText);
}

std::optional<nlohmann::json> LevelSection(Scene& scene) {
    LevelManager* level = scene.FindObjectOfType<LevelManager>();
    if (!level) return std::nullopt;
    DataHandler* handler = DataHandler::Instance();
    return nlohmann::json{{"index", handler ? handler->selectedLevelIndex : -1},
                          {"outcome", OutcomeName(level->outcome())},
                          {"alarms", level->alaramCount},
                          {"timePlayed", level->timePlayed()},
                          {"hint", TextOf(level->uiElements.hintText)},
                          {"failureText", FailureText(scene, *level)}};
}

[[maybe_unused]] const bool levelSection = RunSummary::AddSection("level", LevelSection);

}  // namespace

}  // namespace hb
