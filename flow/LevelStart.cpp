#include "flow/LevelStart.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Runtime.h"
#include "flow/DataHandler.h"
#include "flow/LevelChoice.h"

namespace hb {

bool LevelStart::Load(Runtime& runtime, int levelIndex) {
    if (!DataHandler::Instance()) runtime.scene().CreateObject("DataHandler").AddComponent<DataHandler>();
    const LevelData* level = LevelChoice::Find(levelIndex, "--level");
    if (!level) return false;
    DataHandler::Instance()->selectedLevelIndex = levelIndex;
    return runtime.LoadSceneNow(level->levelName);
}

}  // namespace hb
