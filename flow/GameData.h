#pragma once

#include "flow/LevelData.h"
#include "flow/SerializableVector3.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace hb {

// The game's progress, as the save file holds it. Members are in file order.
//
// Levels are shared records, as in the file: after a load the record and its levels are new
// objects, and a level taken from an older record stays valid but is no longer the current one.
// An entry can be null when a file written by another program holds a null element.
struct GameData {
    using SerializableVector3 = hb::SerializableVector3;

    SerializableVector3 lastArcadePosition{-219.1f, 3.96f, 64.26f};
    SerializableVector3 startArcadePosition{-219.1f, 3.96f, 64.26f};
    std::vector<std::shared_ptr<LevelData>> levels;
    bool gameInit = false;
    bool sound = true;

    // The default table: six levels in three scenes, only the first unlocked.
    GameData();

    // Every member by name, null entries as null; floats in their shortest exact text.
    nlohmann::json ToJson() const;

    // Member by member: floats bit for bit, levels by value.
    bool SameValues(const GameData& other) const;
};

}  // namespace hb
