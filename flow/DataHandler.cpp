#include "flow/DataHandler.h"

#include "engine/data/TypeBuilder.h"
#include "flow/SaveLoadManager.h"

namespace hb {

HB_REGISTER(DataHandler);

void DataHandler::Describe(TypeBuilder<DataHandler>& type) {
    type.Field("selectedLevelIndex", &DataHandler::selectedLevelIndex)
        .Field("selectedSkinIndex", &DataHandler::selectedSkinIndex)
        .Operation("Save", &DataHandler::Save)
        .Operation("Load", &DataHandler::Load);
}

bool DataHandler::Save() { return SaveLoadManager::SaveDate(*data); }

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
    SaveLoadManager::SaveDefualtData(*data);
    Load();
}

}  // namespace hb
