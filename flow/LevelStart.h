#pragma once

#include <string>

namespace hb {

class Runtime;

// Starts a level straight from the command line (--level N), as the level-selection screen
// would: the save's data handler is made if no scene has made it yet, the level is checked
// against the save and the build list, `selectedLevelIndex` is set and the level's scene loads
// by name. False, after an error line that starts with `who` (what asked for the level), when
// the level cannot be played or its scene does not load; nothing is saved.
class LevelStart {
public:
    static bool Load(Runtime& runtime, int levelIndex, const std::string& who = "--level");
};

}  // namespace hb
