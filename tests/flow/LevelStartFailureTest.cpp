// A level asked for by the command line or a replay that cannot be played fails the run, with a
// line that names what asked for it and why: nothing else is played instead.
#include "flow/GameData.h"
#include "tests/flow/SaveTestFiles.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Runs the game as a separate process on a small data and asset folder built anew for each test.
// Assets() has to be added to the arguments by a test that wants the prepared scenes; without it
// the game uses its own, as the save and replay tests do.
class LevelStartFailureTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = FreshTestFolder("hb-level-start");
        fs::create_directories(folder_ / "data");
        // The first level's scene is in the build list but does not load.
        fs::create_directories(folder_ / "assets" / "scenes");
        std::ofstream(folder_ / "assets" / "build.json") << R"({"scenes": ["SplashScene", "MainMenu", "House01Scene"]})";
        std::ofstream(folder_ / "assets" / "scenes" / "SplashScene.json") << R"({"objects": []})";
        // The array and the object are left unclosed, so the scene is found in the build list and
        // then fails to parse. That separates this failure from that of level 3, whose
        // House02Scene is not listed at all.
        std::ofstream(folder_ / "assets" / "scenes" / "House01Scene.json") << "{\"objects\": [";
    }
    void TearDown() override { fs::remove_all(folder_); }

    ProcessResult Run(const std::string& arguments) {
        return RunHousebreak("--headless --data-dir " + (folder_ / "data").string() + " " + arguments);
    }
    // The leading space lets the option be appended directly to other arguments, as in "--level 0"
    // + Assets().
    std::string Assets() const { return " --assets " + (folder_ / "assets").string(); }

    fs::path folder_;
};

TEST_F(LevelStartFailureTest, ALevelThatCannotBePlayedFailsTheRunWithWhatAskedForIt) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The third case asks through the map command, so the level check is tested there as well as
    // in a timed run.
    std::vector<Case> cases{
        {"--seconds 0.1 --level 0" + Assets(), "--level: level 0 cannot be played: its scene \"House01Scene\" does not load"},
        {"--seconds 0.1 --level 3" + Assets(), "--level: level 3 plays in \"House02Scene\", which is not in the build list"},
        {Assets() + " map --level 0 -o " + (folder_ / "map.png").string(),
         "--level: level 0 cannot be played: its scene \"House01Scene\" does not load"},
    };
    for (const Case& c : cases) {
        ProcessResult run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        // A report naming the splash scene would mean that the run had fallen back to another
        // scene after the error.
        EXPECT_EQ(run.output.find("\"scene\":\"SplashScene\""), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(folder_ / "map.png"));
}

// With an empty table, a range written as 0 to size - 1 would read "0 to -1", which the last check
// rules out.
TEST_F(LevelStartFailureTest, ASaveWithNoLevelsSaysSoRatherThanGivingAnEmptyRange) {
    GameData empty;
    empty.levels.clear();
    WriteBytes(folder_ / "data" / "StealthGameData.sav", Written(empty));
    ProcessResult run = Run("--seconds 0.1 --level 0");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--level: there is no level 0 (the save has no levels)"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("0 to -1"), std::string::npos) << run.output;
}

// No save is written here, so level 99 is measured against the six levels of a new one. The
// message must start with the replay's path, and "--level" must not appear, because the user never
// typed that option.
TEST_F(LevelStartFailureTest, AReplaysLevelIsReportedAgainstTheReplay) {
    fs::path replay = folder_ / "far.replay";
    std::ofstream(replay) << "housebreak-replay 1\nversion \"0.2\"\nlevel 99\nseed 0\nframe 0.1\nend 1 0123456789abcdef\n";
    ProcessResult run = Run("--replay " + replay.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(replay.string() + ": there is no level 99 (the save has levels 0 to 5)"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("--level"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace hb::test
