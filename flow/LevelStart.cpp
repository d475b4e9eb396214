/*
 * Looks the level up before it touches the stored index, so an index that cannot be played leaves
 * the earlier choice as it was.
 */
#include "flow/LevelStart.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Runtime.h"
#include "flow/DataHandler.h"
#include "flow/LevelChoice.h"
#include "engine/log/Log.h"

namespace hb {

bool LevelStart::Load(Runtime& runtime, int levelIndex, const std::string& who) {
    if (!DataHandler::Instance()) runtime.scene().CreateObject("DataHandler").AddComponent<DataHandler>();
    const LevelData* level = LevelChoice::Find(levelIndex, who);
    if (!level) return false;
    // Set before the load, so the new index stays in the data handler even when the scene fails to
    // load.
    DataHandler::Instance()->selectedLevelIndex = levelIndex;
    if (runtime.LoadSceneNow(level->levelName)) return true;
    Log::Error("{}: level {} cannot be played: its scene \"{}\" does not load", who, levelIndex, level->levelName);
    return false;
}

}  // namespace hb
