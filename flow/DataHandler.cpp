#include "flow/DataHandler.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UISystem.h"
#include "flow/SaveLoadManager.h"
#include "flow/SettingsFile.h"
#include "hud/NotificationManager.h"

namespace hb {

HB_REGISTER(DataHandler);

void DataHandler::Describe(TypeBuilder<DataHandler>& type) {
    type.Field("selectedLevelIndex", &DataHandler::selectedLevelIndex)
        .Field("selectedSkinIndex", &DataHandler::selectedSkinIndex)
        .Operation("Save", &DataHandler::Save)
        .Operation("Load", &DataHandler::Load);
}

bool DataHandler::Save() {
    std::string error;
    if (SaveLoadManager::SaveDate(*data, error)) return true;
    Log::Error(error);
    SaveFailed(error);
    return false;
}

// Only the registered handler speaks for the run: a duplicate on its way out fails the same way.
void DataHandler::SaveFailed(const std::string& error) {
    if (!saveError_.empty() || Instance() != this) return;
    saveError_ = error;
    // The player is told the last part of the error, the reason ("No space left on device"); the
    // paths are in the log line and the closing line.
    size_t last = error.rfind(": ");
    saveFailureText_ = "Progress could not be saved: " + (last == std::string::npos ? error : error.substr(last + 2));
    TellPlayerOfSaveFailure();
}

void DataHandler::TellPlayerOfSaveFailure() {
    if (saveError_.empty() || saveFailureTold_) return;
    NotificationManager* hud = CachedInstance<NotificationManager>::Get();
    if (!hud) return;
    hud->ShowMainNotification(saveFailureText_);
    saveFailureTold_ = true;
}

bool DataHandler::SaveSettings() {
    std::string error;
    if (SettingsFile::Save(settings, error)) return true;
    Log::Error(error);
    return false;
}

void DataHandler::ApplyControls() const {
    if (InputSystem* input = InputSystem::Find()) {
        input->SetControls(settings.keys, settings.pad, settings.look);
        input->touchStyle = TouchStyle{settings.uiScale * settings.touchSize, settings.touchOpacity};
    }
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->GetSystem<UISystem>().uiScale = settings.uiScale;
}

void DataHandler::Update() { TellPlayerOfSaveFailure(); }

void DataHandler::Load() {
    if (std::shared_ptr<GameData> loaded = SaveLoadManager::LoadData()) data = std::move(loaded);
    if (saveReadThisRun_) return;
    saveReadThisRun_ = true;
    gameInitWhenFirstRead = data->gameInit;
}

// A duplicate has already been marked for destruction by Register; like the first one it still
// makes sure a file exists and reads it, which leaves nothing behind.
void DataHandler::Awake() {
    if (PersistentInstance<DataHandler>::Register(*this)) {
        settings = SettingsFile::Load();
        ApplyControls();
    }
    if (std::string error; !SaveLoadManager::SaveDefualtData(*data, error)) {
        Log::Error(error);
        SaveFailed(error);
    }
    Load();
}

}  // namespace hb
