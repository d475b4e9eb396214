// A careless player in every level: seeded random play for two minutes must not crash, must not
// leave the world, must leave no NaN or place beyond the level's bounds in the closing line, and
// must not complete the level (a level that random play finishes is trivial). A failing run
// names its level and seed and keeps its script, so that it can be played again:
//   scripts/bot LEVEL SEED...
// HB_BOT_SEEDS ("1 2 3") chooses other seeds. tests/bot/open-levels names the levels whose worlds
// are known to be open: a run there that leaves the world is reported, not failed.
#include "tests/bot/CarelessPlayer.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

namespace hb::test {
namespace {

constexpr double kPlaySeconds = 120.0;
constexpr uint32_t kSeeds[] = {1, 2, 3, 4};
#ifdef HB_BOT_SEEDS_PLAYED
constexpr size_t kSeedsPlayed = HB_BOT_SEEDS_PLAYED;
#else
constexpr size_t kSeedsPlayed = std::size(kSeeds);
#endif
// As the content check's enclosure: a body this far out of the bounds has left the level.
constexpr double kOutsideMargin = 2.0;

std::vector<uint32_t> Seeds() {
    const char* chosen = std::getenv("HB_BOT_SEEDS");
    if (!chosen) return {std::begin(kSeeds), std::begin(kSeeds) + kSeedsPlayed};
    std::vector<uint32_t> seeds;
    std::istringstream words(chosen);
    for (uint32_t seed = 0; words >> seed;) seeds.push_back(seed);
    return seeds;
}

bool KnownOpen(int level) {
    std::ifstream list("tests/bot/open-levels");
    for (std::string word; list >> word;) {
        if (word == "#") std::getline(list, word);
        else if (word == std::to_string(level)) return true;
    }
    return false;
}

struct Box {
    double min[3];
    double max[3];
};

// The level's bounds as its scene file declares them (a LevelBounds component).
std::optional<Box> BoundsOf(const std::string& scene) {
    std::ifstream file(std::filesystem::path("assets/scenes") / (scene + ".json"));
    nlohmann::json data = nlohmann::json::parse(file, nullptr, false);
    std::optional<Box> found;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "LevelBounds") {
                Box box{};
                for (int i = 0; i < 3; ++i) {
                    double centre = component["center"][i], half = component["size"][i].get<double>() / 2;
                    box.min[i] = centre - half;
                    box.max[i] = centre + half;
                }
                found = box;
            }
        for (const auto& child : object.value("children", nlohmann::json::array())) visit(child);
    };
    for (const auto& object : data.value("objects", nlohmann::json::array())) visit(object);
    return found;
}

double Outside(const Box& box, const nlohmann::json& position) {
    double squared = 0.0;
    for (int i = 0; i < 3; ++i) {
        double v = position[i];
        double beyond = std::max({box.min[i] - v, v - box.max[i], 0.0});
        squared += beyond * beyond;
    }
    return std::sqrt(squared);
}

// What is wrong with a closing line: a number that is not one (NaN is written as null), or a
// position out of the level's bounds. `where` is the JSON path so far.
void Inspect(const nlohmann::json& value, const std::string& where, const Box& bounds, std::vector<std::string>& faults,
             bool& leftTheWorld) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            std::string path = where + "/" + key;
            bool isPlace = key == "position" && item.is_array() && item.size() == 3 &&
                           std::all_of(item.begin(), item.end(), [](const auto& v) { return v.is_number(); });
            if (isPlace && Outside(bounds, item) > kOutsideMargin) {
                faults.push_back(path + " " + item.dump() + " lies outside the level's bounds");
                leftTheWorld = true;
            }
            Inspect(item, path, bounds, faults, leftTheWorld);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i].is_null()) faults.push_back(where + "/" + std::to_string(i) + " is not a number");
            Inspect(value[i], where + "/" + std::to_string(i), bounds, faults, leftTheWorld);
        }
    } else if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        faults.push_back(where + " is not a finite number");
    }
}

class CarelessBotTest : public testing::TestWithParam<int> {};

TEST_P(CarelessBotTest, RandomPlayNeverLeavesTheWorldBreaksTheSummaryCrashesOrCompletesTheLevel) {
    const int level = GetParam();
    const std::filesystem::path folder = FreshTestFolder("hb-bot-level" + std::to_string(level));
    for (uint32_t seed : Seeds()) {
        const std::string name = "level" + std::to_string(level) + "-seed" + std::to_string(seed);
        const std::filesystem::path script = folder / (name + ".input");
        const std::filesystem::path data = folder / name;
        std::filesystem::remove_all(data);
        std::ofstream(script) << CarelessPlayer(seed).Script(kPlaySeconds);
        const std::string arguments = "--headless --level " + std::to_string(level) + " --seconds " +
                                      std::to_string(static_cast<int>(kPlaySeconds)) + " --seed " + std::to_string(seed) +
                                      " --input '" + script.string() + "' --data-dir '" + data.string() + "'";
        SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed) + ": housebreak " + arguments);
        ProcessResult run = RunHousebreak(arguments);
        std::filesystem::remove_all(data);
        ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
        nlohmann::json closing = ClosingLine(run.output);
        ASSERT_TRUE(closing.is_object()) << "no closing line";
        std::optional<Box> bounds = BoundsOf(closing.value("scene", ""));
        ASSERT_TRUE(bounds) << closing.value("scene", "") << " declares no LevelBounds";
        std::vector<std::string> faults;
        bool leftTheWorld = closing["level"].value("failureText", "") == "You fell.";
        Inspect(closing, "", *bounds, faults, leftTheWorld);
        std::printf("level %d, seed %u: %s after %.0f s%s\n", level, seed, closing["level"].value("outcome", "").c_str(),
                    closing["level"].value("timePlayed", 0.0), leftTheWorld ? ", out of the world" : "");
        if (leftTheWorld && KnownOpen(level)) {
            std::printf("  the level is known to be open (tests/bot/open-levels): %s\n",
                        faults.empty() ? "You fell." : faults.front().c_str());
            continue;
        }
        if (leftTheWorld && faults.empty()) faults.push_back("the player fell out of the world");
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        EXPECT_NE(closing["level"].value("outcome", ""), "complete") << "random play finished the level";
    }
    // A failed run keeps its scripts for a look; they are named in the failure.
    if (!HasFailure()) std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Levels, CarelessBotTest, testing::Range(0, 6));

}  // namespace
}  // namespace hb::test
