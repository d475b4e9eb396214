#pragma once

namespace hb {

class Runtime;

// Starts a level straight from the command line (--level N), as the level-selection screen
// would: the save's data handler is made if no scene has made it yet, the level is checked
// against the save and the build list, `selectedLevelIndex` is set and the level's scene loads
// by name. False, after an error line, when the level cannot be played; nothing is saved.
class LevelStart {
public:
    static bool Load(Runtime& runtime, int levelIndex);
};

}  // namespace hb
