/*
 * Holds the steps objectives share: finding their quest, finishing and writing the hint line. A
 * derived check decides isComplete and then calls the base CheckProgress, which reports to the
 * quest and switches the object off; Quest::UpdateObjective then activates the next one.
 */
#include "quests/QuestObjective.h"

#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeInfo.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "engine/scene/WiringCheck.h"
#include "hud/PlayerCanvas.h"
#include "quests/Quest.h"
#include "world/DialogueTrigger.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(QuestObjective);

namespace {

// Clicks the HUD's objective button as a press would; what the click shows is bound in the scene.
void PressObjectiveButton() {
    PlayerCanvas* canvas = PlayerCanvas::Instance();
    if (canvas && canvas->objectiveBtn) canvas->objectiveBtn->Press();
}

}  // namespace

void QuestObjective::Describe(TypeBuilder<QuestObjective>& type) {
    type.Field("OnQuestStart", &QuestObjective::OnQuestStart)
        .Field("OnQuestComplete", &QuestObjective::OnQuestComplete)
        .Field("name", &QuestObjective::name)
        .Field("description", &QuestObjective::description)
        .Field("descriptionEnd", &QuestObjective::descriptionEnd)
        .Field("isComplete", &QuestObjective::isComplete)
        .Field("isFailed", &QuestObjective::isFailed)
        .Field("isBonus", &QuestObjective::isBonus)
        .Field("hasLocation", &QuestObjective::hasLocation);
}

void QuestObjective::Awake() {
    OnQuestStart.Invoke();
    quest = gameObject().GetComponentInParent<Quest>(true);
    dialogueObj = GetComponent<DialogueTrigger>();
    // The dialogue is optional: Validate reports its absence as a problem, yet the objective still
    // starts.
    if (dialogueObj) dialogueObj->TriggerDialogue();
}

void QuestObjective::Validate(WiringCheck& check) const {
    if (!GetComponent<DialogueTrigger>())
        check.Problem("dialogueObj", "the objective's object has no DialogueTrigger; it starts without a dialogue");
}

void QuestObjective::CheckProgress() {
    // The quest calls this every frame while the objective is current, so everything below waits
    // for the flag.
    if (!isComplete) return;
    OnQuestComplete.Invoke();
    if (quest) {
        // Without this step the index would stay here, and Quest::UpdateObjective would switch
        // this object on again.
        quest->CompleteCurrentObjective();
    } else {
        Log::Error("{}: the objective \"{}\" is under no quest; its completion moves nothing on", scene().name(),
                   gameObject().PathInScene());
    }
    PressObjectiveButton();
    gameObject().SetActive(false);
}

std::string QuestObjective::ToString() const { return Type().name; }

void QuestObjective::ShowHint(const std::string& text) {
    LevelManager* level = LevelManager::Instance();
    // The text is dropped silently when the level has no manager or no hint line.
    if (level && level->uiElements.hintText) level->uiElements.hintText->text = text;
}

// A name of "Guards" with count 2 and target 5 gives "Guards 2/5".
std::string QuestObjective::CountText(int count, int target) const { return fmt::format("{} {}/{}", name, count, target); }

}  // namespace hb
