#include "flow/DataHandler.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "flow/SaveLoadManager.h"
#include "hud/NotificationManager.h"

#include <fmt/format.h>

namespace hb {

HB_REGISTER(DataHandler);

namespace {
constexpr std::string_view kNotSaved = "not saved: ";
}  // namespace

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
    // The player is told of the file by its name; the folder is in the log line.
    std::string file = SaveLoadManager::FilePath().string() + ": ";
    std::string reason = error.starts_with(file) ? error.substr(file.size()) : error;
    if (reason.starts_with(kNotSaved)) reason.erase(0, kNotSaved.size());
    saveFailureText_ = fmt::format("Progress could not be saved: {}: {}", SaveLoadManager::fileName, reason);
    TellPlayerOfSaveFailure();
}

void DataHandler::TellPlayerOfSaveFailure() {
    if (saveError_.empty() || saveFailureTold_) return;
    NotificationManager* hud = CachedInstance<NotificationManager>::Get();
    if (!hud) return;
    hud->ShowMainNotification(saveFailureText_);
    saveFailureTold_ = true;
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
    PersistentInstance<DataHandler>::Register(*this);
    if (std::string error; !SaveLoadManager::SaveDefualtData(*data, error)) {
        Log::Error(error);
        SaveFailed(error);
    }
    Load();
}

}  // namespace hb
