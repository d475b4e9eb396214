#pragma once

#include <string>

namespace hb {

class DataHandler;
struct LevelData;

// Checks a level index against the save data and the build list before anything loads it, so
// that a bad index, a short or damaged level table or a scene missing from the build list gives
// one clear error line and leaves the caller where it was.
class LevelChoice {
public:
    // The level, or null after an error line that starts with `who`.
    static const LevelData* Find(int levelIndex, const std::string& who);
};

}  // namespace hb
