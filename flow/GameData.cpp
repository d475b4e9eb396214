/*
 * Builds the default progress record, turns a record into JSON and compares two records by
 * content. Levels are held through shared pointers that may be null, so writing and comparing both
 * handle null entries.
 */
#include "flow/GameData.h"

#include "engine/core/BitCast.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace hb {

namespace {

// Through the shortest text, so that 3.96f shows as 3.96 rather than 3.9600000381469727.
nlohmann::json Number(float value) {
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

nlohmann::json VectorJson(const SerializableVector3& vector) {
    return nlohmann::json::array({Number(vector.x), Number(vector.y), Number(vector.z)});
}

bool SameBits(const SerializableVector3& a, const SerializableVector3& b) {
    // Unlike ==, comparing bits tells 0.0 from -0.0 and finds a NaN equal to an identical NaN.
    auto bits = [](float value) { return BitCast<uint32_t>(value); };
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
}

bool SameLevel(const std::shared_ptr<LevelData>& a, const std::shared_ptr<LevelData>& b) {
    // Two records loaded separately hold different pointers, so existing levels are compared by
    // value; a null matches only another null.
    return a && b ? *a == *b : a == b;
}

}  // namespace

GameData::GameData() {
    // Scene names repeat, so a level is identified by its position here and not by levelName.
    // Reordering entries would attach progress to other levels.
    levels = {
        std::make_shared<LevelData>("House01Scene", true, false),
        std::make_shared<LevelData>("House01Scene", false, false),
        std::make_shared<LevelData>("House01Scene", false, false),
        std::make_shared<LevelData>("House02Scene", false, false),
        std::make_shared<LevelData>("House02Scene", false, false),
        std::make_shared<LevelData>("House03Scene", false, false),
    };
}

nlohmann::json GameData::ToJson() const {
    nlohmann::json levelList = nlohmann::json::array();
    for (const std::shared_ptr<LevelData>& level : levels) {
        if (!level) {
            // The null is written rather than skipped, because dropping it would shift each later
            // level down by one index.
            levelList.push_back(nullptr);
            continue;
        }
        levelList.push_back(
            {{"levelName", level->levelName}, {"unlocked", level->unlocked}, {"cleared", level->cleared}});
    }
    return {{"lastArcadePosition", VectorJson(lastArcadePosition)},
            {"startArcadePosition", VectorJson(startArcadePosition)},
            {"levels", std::move(levelList)},
            {"gameInit", gameInit},
            {"sound", sound}};
}

bool GameData::SameValues(const GameData& other) const {
    return SameBits(lastArcadePosition, other.lastArcadePosition) &&
           SameBits(startArcadePosition, other.startArcadePosition) &&
           gameInit == other.gameInit && sound == other.sound &&
           std::equal(levels.begin(), levels.end(), other.levels.begin(), other.levels.end(), SameLevel);
}

}  // namespace hb
