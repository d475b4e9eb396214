#include "quests/QuestManager.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"
#include "flow/LevelManager.h"
#include "hud/PlayerCanvas.h"
#include "quests/Quest.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(QuestManager);

void QuestManager::Describe(TypeBuilder<QuestManager>& type) { type.Field("quest", &QuestManager::quest); }

QuestManager* QuestManager::Instance() { return CachedInstance<QuestManager>::Get(kNoRegistry); }

void QuestManager::Validate(WiringCheck& check) const {
    for (size_t i = 0; i < quest.size(); ++i)
        if (!quest[i]) check.Missing(fmt::format("quest/{}", i));
}

Quest* QuestManager::SelectedQuest() const {
    // A level scene started on its own (the test range, a developer's run) plays level 0.
    const DataHandler* data = DataHandler::Instance();
    int index = data ? data->selectedLevelIndex : 0;
    if (index < 0 || static_cast<size_t>(index) >= quest.size() || !quest[static_cast<size_t>(index)]) {
        Log::Error("{}: the quest manager on \"{}\" has no quest for level {}", scene().name(),
                   gameObject().PathInScene(), index);
        return nullptr;
    }
    return quest[static_cast<size_t>(index)].get();
}

void QuestManager::Start() { StartQuest(); }

void QuestManager::StartQuest() {
    PlayerCanvas* canvas = PlayerCanvas::Instance();
    if (canvas) canvas->Init();
    LevelManager* level = LevelManager::Instance();
    Quest* selected = SelectedQuest();
    if (!selected) {
        // Without its quest the level has no goal and no weapons: end it rather than leave the
        // player in a level that cannot finish. Later, as the quests' own failures are, so that
        // the level manager's start (which may come after this one) cannot undo it.
        if (canvas && canvas->lvlFailedTxt) canvas->lvlFailedTxt->text = kNoQuestText;
        Invoke("LevelFailed", kNoQuestFailDelay, [] {
            if (LevelManager* manager = LevelManager::Instance()) manager->LevelFailed();
        });
        return;
    }
    selected->gameObject().SetActive(true);
    selected->Enter(Quest::Phase::started, startedOnce_ ? "started again" : "the level started");
    startedOnce_ = true;
    if (!selected->spawnPoint) return;
    if (!level || !level->mainPlayer) {
        Log::Error("{}: the quest \"{}\" has a spawn point, but the level has no mainPlayer to put there",
                   scene().name(), selected->gameObject().PathInScene());
        return;
    }
    Transform& player = level->mainPlayer->transform();
    player.SetPosition(selected->spawnPoint->transform().position());
    player.SetRotation(selected->spawnPoint->transform().rotation());
}

MissionWeaponList QuestManager::CurrentMissionWeapons() const {
    const Quest* selected = SelectedQuest();
    if (!selected) return {};
    return {selected->missionWeapons, fmt::format("{}: {}", scene().name(), selected->gameObject().PathInScene())};
}

}  // namespace hb
