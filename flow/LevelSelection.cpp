/*
 * Shows which levels can be played and starts the chosen one. SetupLevelButtons reloads the save
 * and sets each button and its lock picture from the unlocked flags. SelectLevel has LevelChoice
 * check the index, stores it in DataHandler for the level scene to use, and starts a coroutine
 * that loads the scene while a safe changes from closed to open.
 */
#include "flow/LevelSelection.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "flow/DataHandler.h"
#include "flow/LevelChoice.h"

#include <algorithm>

namespace hb {

HB_REGISTER(LevelSelection);

void LevelSelection::Describe(TypeBuilder<LevelSelection>& type) {
    type.Field("levelBtns", &LevelSelection::levelBtns)
        .Field("lockImgs", &LevelSelection::lockImgs)
        .Field("closedSafe", &LevelSelection::closedSafe)
        .Field("openSafe", &LevelSelection::openSafe)
        .Operation("SetupLevelButtons", &LevelSelection::SetupLevelButtons)
        .Operation("SelectLevel", &LevelSelection::SelectLevel);
}

void LevelSelection::Validate(WiringCheck& check) const {
    for (size_t i = 0; i < levelBtns.size(); ++i)
        if (!levelBtns[i]) check.Missing(fmt::format("levelBtns[{}]", i));
    for (size_t i = 0; i < lockImgs.size(); ++i)
        if (!lockImgs[i]) check.Missing(fmt::format("lockImgs[{}]", i));
    // Measured against the default table that GameData() builds, not the player's save. With its
    // six levels, five buttons are a problem while seven pass this test.
    if (size_t levels = GameData().levels.size(); levelBtns.size() < levels)
        check.Problem("levelBtns", fmt::format("has {} buttons for the game's {} levels", levelBtns.size(), levels));
    if (levelBtns.size() != lockImgs.size())
        check.Problem("lockImgs", fmt::format("has {} pictures for {} buttons", lockImgs.size(), levelBtns.size()));
    if (!closedSafe) check.Missing("closedSafe");
    if (!openSafe) check.Missing("openSafe");
}

void LevelSelection::Start() {
    SetupLevelButtons();
    Time::SetTimeScale(1.0f);
}

// Each list has its own bounds test because their lengths may differ; an index past either end is
// ignored. The lock picture is the opposite of the button: shown when the level is not usable.
void LevelSelection::ShowLevel(size_t index, bool usable) {
    if (index < levelBtns.size())
        if (Button* button = levelBtns[index].get()) button->SetInteractable(usable);
    if (index < lockImgs.size())
        if (GameObject* lock = lockImgs[index].get()) lock->SetActive(!usable);
}

// Buttons beyond a short level table, and levels beyond the buttons, are reported; such buttons
// stay locked so that no button can reach a level that is not there.
void LevelSelection::SetupLevelButtons() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) {
        Log::Error("LevelSelection: there is no data handler; every level stays locked");
        for (size_t i = 0; i < levelBtns.size(); ++i) ShowLevel(i, false);
        return;
    }
    // Load comes before the reference to levels is taken, because it replaces the record that
    // holds them.
    handler->Load();
    const auto& levels = handler->data->levels;
    if (levels.size() != levelBtns.size())
        Log::Error("LevelSelection: the save has {} levels for {} level buttons; the others stay locked", levels.size(),
                   levelBtns.size());
    size_t shown = std::max(levels.size(), levelBtns.size());
    // Everything is locked first and only unlocked levels are opened afterwards, so a repeated
    // call also locks what is no longer unlocked. With four levels and six buttons, buttons 4 and
    // 5 are locked here and never reached by the second loop.
    for (size_t i = 0; i < shown; ++i) ShowLevel(i, false);
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->unlocked) ShowLevel(i, true);
}

void LevelSelection::SelectLevel(int levelIndex) {
    const LevelData* level = LevelChoice::Find(levelIndex, "LevelSelection");
    if (!level) return;
    // Find returns a level only when the handler exists, so it needs no test here. The index is
    // set before loading starts because the level scene records its outcome under it.
    DataHandler::Instance()->selectedLevelIndex = levelIndex;
    StartSequence(StartScene(level->levelName));
}

Sequence LevelSelection::StartScene(std::string scene) {
    if (GameObject* closed = closedSafe.get()) closed->SetActive(true);
    if (GameObject* open = openSafe.get()) open->SetActive(false);
    std::shared_ptr<AsyncOperation> loading = SceneManager::LoadSceneAsync(scene);
    while (!loading->isDone()) {
        co_await next_frame();
        // The safe opens only past 0.9 and stays closed at exactly that value. Both references are
        // looked up again after each wait instead of keeping pointers across frames.
        if (loading->progress() > 0.9f) {
            if (GameObject* closed = closedSafe.get()) closed->SetActive(false);
            if (GameObject* open = openSafe.get()) open->SetActive(true);
        }
        LevelChoice::LogLoadProgress(scene, *loading);
    }
}

}  // namespace hb
