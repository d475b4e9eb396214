/*
 * Vets a level index in steps, from the data handler through the table range and the entry itself
 * to the scene's place in the build list. The first step that fails logs one line and yields null,
 * so callers need only test the result.
 */
#include "flow/LevelChoice.h"

#include "engine/log/Log.h"
#include "engine/time/AsyncOperation.h"
#include "engine/time/Runtime.h"
#include "flow/DataHandler.h"

namespace hb {

const LevelData* LevelChoice::Find(int levelIndex, const std::string& who) {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) {
        Log::Error("{}: there is no data handler, so no level can be chosen", who);
        return nullptr;
    }
    const auto& levels = handler->data->levels;
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= levels.size()) {
        // An empty table has its own message, since the range would otherwise read "0 to -1".
        if (levels.empty()) Log::Error("{}: there is no level {} (the save has no levels)", who, levelIndex);
        else Log::Error("{}: there is no level {} (the save has levels 0 to {})", who, levelIndex,
                        static_cast<int>(levels.size()) - 1);
        return nullptr;
    }
    const LevelData* level = levels[static_cast<size_t>(levelIndex)].get();
    if (!level) {
        Log::Error("{}: level {} is empty in the save", who, levelIndex);
        return nullptr;
    }
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime || runtime->buildList().IndexOf(level->levelName) < 0) {
        Log::Error("{}: level {} plays in \"{}\", which is not in the build list", who, levelIndex, level->levelName);
        return nullptr;
    }
    // The save record still owns the level, so the pointer should not be kept across a Load, which
    // replaces the record.
    return level;
}

void LevelChoice::LogLoadProgress(const std::string& scene, const AsyncOperation& loading) {
    Log::Info("Loading {}: progress {:.2f}", scene, loading.progress());
}

}  // namespace hb
