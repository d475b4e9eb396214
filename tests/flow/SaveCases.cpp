/*
 * Builds named save records that the tests write, read back and compare with the peer. Most start
 * from a default GameData and change what the case is about, such as repeated names, null levels
 * or unusual text. SaveCases() builds the whole list anew on each call, and SaveCaseData() picks
 * one record from such a list by name.
 */
#include "tests/flow/SaveCases.h"

#include <memory>

namespace hb::test {

namespace {

std::shared_ptr<LevelData> Level(std::string name, bool unlocked, bool cleared) {
    return std::make_shared<LevelData>(std::move(name), unlocked, cleared);
}

GameData Cleared() {
    GameData data;
    for (auto& level : data.levels) level->unlocked = level->cleared = true;
    data.gameInit = true;
    data.sound = false;
    // Negative zero compares equal to zero but has another bit pattern, which only a byte
    // comparison notices.
    data.lastArcadePosition = {1.5f, -0.0f, 1e-7f};
    return data;
}

GameData Repeats() {
    GameData data;
    // Three texts for six levels, so later uses of a name can refer to the first.
    data.levels = {Level("A", true, false), Level("B", false, true), Level("A", true, true),
                   Level("C", false, false), Level("B", true, false), Level("B", false, false)};
    return data;
}

GameData Nulls() {
    GameData data;
    // The gaps between the four levels are runs of 1, 3, 293 and 9 nulls; 293 is too large for a
    // one-byte count.
    data.levels.assign(310, nullptr);
    data.levels[0] = Level("House01Scene", true, false);
    data.levels[2] = Level("House02Scene", false, false);
    data.levels[6] = Level("House01Scene", false, true);
    data.levels[300] = Level("House03Scene", true, true);
    return data;
}

GameData Many() {
    GameData data;
    data.levels.clear();
    for (int i = 0; i < 64; ++i) data.levels.push_back(Level("Level" + std::to_string(i % 10), i % 3 == 0, i % 5 == 0));
    return data;
}

GameData Unicode() {
    GameData data;
    // Has characters of two, three and four UTF-8 bytes.
    data.levels[1]->levelName = "Dachgescho\u00df \u2713 \U0001F3E0";
    data.levels[2]->levelName = "";
    // Lengths above 127 need a second length byte.
    data.levels[4]->levelName = std::string(200, 'x');
    return data;
}

// The peer gives each level its own string object with the same text.
GameData Distinct() {
    GameData data;
    for (auto& level : data.levels) level->levelName = "House01Scene";
    return data;
}

GameData Empty() {
    GameData data;
    data.levels.clear();
    return data;
}

}  // namespace

std::vector<SaveCase> SaveCases() {
    return {
        {"defaults", GameData()},
        {"cleared", Cleared()},
        {"repeats", Repeats()},
        {"nulls", Nulls()},
        {"distinct", Distinct(), false},
        {"many", Many()},
        {"unicode", Unicode()},
        {"empty", Empty()},
        {"nolevels", Empty(), false},
    };
}

GameData SaveCaseData(const std::string& name) {
    // The list is a temporary that lives until the loop ends, so moving a record out of it harms
    // nothing. An unknown name gives the default record.
    for (SaveCase& saveCase : SaveCases())
        if (saveCase.name == name) return std::move(saveCase.data);
    return GameData();
}

}  // namespace hb::test
