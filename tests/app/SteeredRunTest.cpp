// A headless run steered from standard input (--steer): script lines join the input as the game
// plays, and `run T` prints the summary at T. The level-run maker writes its runs this way, so a
// steered run must read exactly as the finished script played from a file.
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Feeds the housebreak program script lines and `run` commands on standard input and compares its
// summaries with ordinary runs of the same script from a file. Steer writes its text to a file and
// redirects it in, while PlayFile plays a script for a given time and returns the closing line
// alone. One test matches the two line by line; the other checks that bad lines and option
// combinations exit with code 2.
class SteeredRunTest : public testing::Test {
protected:
    void SetUp() override { folder_ = FreshTestFolder("hb-steer"); }
    void TearDown() override { fs::remove_all(folder_); }

    ProcessResult Steer(const std::string& input) {
        std::ofstream(folder_ / "steer.txt") << input;
        return RunHousebreak("--headless --level 0 --steer --data-dir " + (folder_ / "data").string() + " < " +
                             (folder_ / "steer.txt").string());
    }
    // Overwrites run.input on each call, so a test can play one script for several lengths.
    nlohmann::json PlayFile(const std::string& script, const std::string& seconds) {
        std::ofstream(folder_ / "run.input") << script;
        return ClosingLine(RunHousebreak("--headless --level 0 --seconds " + seconds + " --data-dir " +
                                         (folder_ / "data").string() + " --input " + (folder_ / "run.input").string())
                               .output);
    }

    // Picks out the lines that start with '{'; the order of printing is kept, which lets a test
    // match them to its stops by index.
    static std::vector<nlohmann::json> JsonLines(const std::string& output) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path folder_;
};

TEST_F(SteeredRunTest, EachSummaryReadsAsTheFinishedScriptPlayedFromAFileForThatLong) {
    // Walks, turns and crouches; each line is sent only once the game has played up to it.
    const char* script =
        "0.200 axis \"Vertical\" 1\n1.100 axis \"Horizontal\" -0.6\n1.900 press \"Jump\"\n2.000 release \"Jump\"\n";
    // The turn at 1.100 is sent after `run 1.1` and must still be taken: an event at the very time
    // just played to is not yet too late.
    ProcessResult run = Steer(
        "0.200 axis \"Vertical\" 1\nrun 1.1\n1.100 axis \"Horizontal\" -0.6\nrun 1.3\nrun 1.9\n"
        "1.900 press \"Jump\"\n2.000 release \"Jump\"\nrun 2.55\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> lines = JsonLines(run.output);
    ASSERT_EQ(lines.size(), 5u) << run.output;  // four runs, then the closing line
    // The last stop appears twice because the input ends after `run 2.55`, so the closing line
    // describes the same moment as the fourth summary.
    const char* stops[] = {"1.1", "1.3", "1.9", "2.55", "2.55"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(stops[i]);
        // Plays the whole script but stops early; events after the stop must make no difference to
        // the result.
        nlohmann::json fromFile = PlayFile(script, stops[i]);
        EXPECT_EQ(lines[i]["hash"], fromFile["hash"]);
        EXPECT_EQ(lines[i]["frames"], fromFile["frames"]);
        EXPECT_EQ(lines[i]["player"], fromFile["player"]);
        EXPECT_EQ(lines[i]["level"], fromFile["level"]);
    }
}

TEST_F(SteeredRunTest, ALineItCannotTakeEndsTheRunNamingTheLine) {
    struct Case {
        std::string input;
        std::string message;
    };
    // Two different orders are refused: in the third case `run 1` has already played past 0.5 s,
    // while in the fourth nothing has been played but the new event precedes one already queued
    // for 1 s.
    std::vector<Case> cases{
        {"run 1\nrun soon\n", "standard input line 2: expected \"run SECONDS\" from 0 to 86400, got \"run soon\""},
        {"run -1\n", "standard input line 1: expected \"run SECONDS\""},
        {"run 1\n0.500 axis \"Vertical\" 1\n", "standard input line 2: an event at 0.5 s comes after the frame"},
        {"1.000 axis \"Vertical\" 1\n0.500 press \"Jump\"\n", "an event at 0.5 s comes before the script's event at 1 s"},
        {"0.500 press \"Fire9\"\n", "standard input line 1:1: unknown button \"Fire9\""},
    };
    for (const Case& c : cases) {
        ProcessResult run = Steer(c.input);
        EXPECT_EQ(run.exitCode, 2) << c.input << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.input << "\n" << run.output;
    }
    // Steering excludes --seconds and needs --headless. Input from /dev/null ends at once, so a
    // program that wrongly accepted the options would not sit waiting for lines.
    for (const std::string& arguments : {std::string("--headless --steer --seconds 2"), std::string("--steer")}) {
        ProcessResult run = RunHousebreak(arguments + " --data-dir " + (folder_ / "data").string() + " < /dev/null");
        EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    }
}

}  // namespace
}  // namespace hb::test
