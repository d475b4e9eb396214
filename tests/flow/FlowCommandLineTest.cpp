// The game started at a level from the command line, the closing line's level and advertising
// sections, and a level played to its end by a script of clicks.
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

class FlowCommandLineTest : public testing::Test {
protected:
    // The process id and the test's name keep test processes running side by side out of each
    // other's folders. Anything an earlier process with the same id left behind is removed first.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("hb-flow-cli-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Starts the real program in its own process, without a window and on this test's folder. The
    // arguments come last and may hold options or a command such as map.
    ProcessResult Run(const std::string& arguments) {
        return RunHousebreak("--headless --data-dir " + folder_.string() + " " + arguments);
    }
    // Writes the input script and returns its path. The stream is a temporary that closes at the
    // end of its statement, so the text is on disk before the program is started.
    std::string Script(const std::string& text) {
        fs::path file = folder_ / "input.txt";
        std::ofstream(file) << text;
        return file.string();
    }

    fs::path folder_;
};

TEST_F(FlowCommandLineTest, LevelFourStartsTheSecondHouseAsTheLevelSelectionWould) {
    ProcessResult run = Run("--level 4 --seconds 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary = ClosingLine(run.output);
    EXPECT_EQ(summary["scene"], "House02Scene");
    EXPECT_EQ(summary["level"]["index"], 4);
    EXPECT_EQ(summary["level"]["outcome"], "playing");
    EXPECT_EQ(summary["level"]["alarms"], 0);
    // The bound is well below the one second asked for, so the check shows that the level's clock
    // ran without depending on the exact frame count.
    EXPECT_GT(summary["level"]["timePlayed"].get<double>(), 0.5);
    EXPECT_TRUE(fs::exists(folder_ / "StealthGameData.sav"));
}

// The main menu asks for its top banner as its scene goes, when the run ends; that comes before
// the closing line, in a scripted run and in a replay alike.
TEST_F(FlowCommandLineTest, TheClosingLineIsTheLastLineAlsoWhenTheMenuGoesAtTheEnd) {
    fs::path replay = folder_ / "menu.replay";
    // A recording with a single frame is enough: the menu is loaded and goes again when the replay
    // ends.
    std::ofstream(replay) << "housebreak-replay 1\nversion \"0.2\"\nscene MainMenu\nseed 0\n"
                             "frame 0.032258064516129031\nend 1 0000000000000000\n";
    for (const std::string& arguments : {std::string("--scene MainMenu --seconds 1"), "--replay " + replay.string()}) {
        SCOPED_TRACE(arguments);
        ProcessResult run = Run(arguments);
        nlohmann::json summary = ClosingLine(run.output);
        ASSERT_TRUE(summary.is_object()) << run.output;
        EXPECT_EQ(summary["scene"], "MainMenu");
        // The brace straight after the line break pins the order: the closing line follows the
        // banner request with nothing in between.
        EXPECT_NE(run.output.find("Ads: show top banner\n{"), std::string::npos) << run.output;
    }
}

// A level that cannot be played fails the run in every mode; nothing else is played instead.
TEST_F(FlowCommandLineTest, ALevelOutsideTheSaveIsReportedAndTheRunFails) {
    // Level 6 is the first number past the save's levels 0 to 5. The first element is spelled as a
    // std::string because a braced list in a range-based for needs elements of one type.
    for (const std::string& arguments : {std::string("--level 6 --seconds 1"), "map --level 6 -o " + (folder_ / "six.png").string()}) {
        ProcessResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("--level: there is no level 6 (the save has levels 0 to 5)"), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("\"scene\""), std::string::npos) << "no closing line: " << run.output;
        EXPECT_FALSE(fs::exists(folder_ / "six.png"));
    }
}

TEST_F(FlowCommandLineTest, BadLevelArgumentsAreUsageErrors) {
    // Exit code 2 marks arguments that are wrong in themselves: a negative number, a word, or a
    // level together with a scene. The well-formed but missing level 6 above gives 1 instead.
    for (const char* arguments : {"--level -1", "--level two", "--level 1 --scene House01Scene"}) {
        ProcessResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    }
}

TEST_F(FlowCommandLineTest, ThreeAlarmsEndTheLevelInFailureInTheClosingLine) {
    // Three alarms are what it takes to fail the level. The fourth line names a control that does
    // not exist, to check that the message gives its line number and that the run goes on.
    std::string input = Script("0.2 click \"LevelUI/Debug/Alarm\"\n"
                               "0.4 click \"LevelUI/Debug/Alarm\"\n"
                               "0.6 click \"LevelUI/Debug/Alarm\"\n"
                               "0.8 click \"LevelUI/Nothing\"\n");
    ProcessResult run = Run("--scene " + Fixture("flow/scenes/House01Scene.json").string() + " --seconds 1 --input " + input);
    // A failed level is still a successful run; the outcome is told by the closing line and not by
    // the exit code.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary = ClosingLine(run.output);
    EXPECT_EQ(summary["level"]["outcome"], "failed");
    EXPECT_EQ(summary["level"]["alarms"], 3);
    EXPECT_EQ(summary["ads"]["interstitial"], 1);
    EXPECT_NE(run.output.find("Ads: show interstitial"), std::string::npos);
    EXPECT_NE(run.output.find("Input script line 4: click \"LevelUI/Nothing\": no active control at that path"),
              std::string::npos);
}

TEST_F(FlowCommandLineTest, ACompletedLevelIsCompleteInTheClosingLine) {
    // The click on Fail comes after the level was completed at 0.2 seconds and must not change the
    // outcome.
    std::string input = Script("0.2 click \"LevelUI/Debug/Complete\"\n"
                               "0.4 click \"LevelUI/Debug/Fail\"\n");
    ProcessResult run = Run("--scene " + Fixture("flow/scenes/House01Scene.json").string() + " --seconds 1 --input " + input);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary = ClosingLine(run.output);
    EXPECT_EQ(summary["level"]["outcome"], "complete");
    // The run lasts a full second, yet the time played stays near the 0.2 seconds at which the
    // level was completed.
    EXPECT_LT(summary["level"]["timePlayed"].get<double>(), 0.5) << "the clock stops at the outcome";
}

}  // namespace
}  // namespace hb::test
