#pragma once

#include <string>

namespace hb {

// One level of the game in the save record: the scene that plays it and its progress flags.
struct LevelData {
    std::string levelName;
    bool unlocked = false;
    bool cleared = false;

    LevelData(std::string levelID, bool unlock, bool clear)
        : levelName(std::move(levelID)), unlocked(unlock), cleared(clear) {}

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace hb
