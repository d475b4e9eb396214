// A headless run that prints its summary on the way (--summary-every): each summary reads as the
// closing line of a run that stopped there, so a tool steering the player can read a whole stretch
// of play from one run.
#include "tests/support/HousebreakProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Runs the housebreak program and checks the JSON lines it prints. SetUp gives each test its own
// folder with an input script, Run plays that script headless on level 0, and JsonLines parses the
// output for comparison. One test sets the summaries of a single run against separate runs ended
// at the same times, one counts the lines when the interval is shorter than a frame, and the last
// expects bad values and combinations of the options to exit with code 2.
class HeadlessSummariesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("hb-summaries-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left. The folder has to
        // exist again before the script is written, since an ofstream creates no folders.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Walks and turns, so that every summary finds the player somewhere else.
        std::ofstream(folder_ / "walk.input") << "0.2 axis \"Vertical\" 1\n1.1 axis \"Horizontal\" -0.6\n"
                                                  "1.9 press \"Jump\"\n2.0 release \"Jump\"\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    ProcessResult Run(const std::string& arguments) {
        return RunHousebreak("--headless --level 0 --data-dir " + folder_.string() + " --input " +
                             (folder_ / "walk.input").string() + " " + arguments);
    }

    // Keeps the lines that start with '{' and skips the rest. Such a line that is not valid JSON
    // makes parse throw, which fails the test.
    static std::vector<nlohmann::json> JsonLines(const std::string& output) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path folder_;
};

TEST_F(HeadlessSummariesTest, EachSummaryReadsAsTheClosingLineOfARunThatStoppedThere) {
    // Summaries fall due at 0.5 s and then every 0.8 s; a fifth would come at 3.7 s, past the end
    // of the run.
    ProcessResult run = Run("--seconds 3 --summary-every 0.8 --summary-from 0.5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> lines = JsonLines(run.output);
    ASSERT_EQ(lines.size(), 5u) << run.output;  // at 0.5, 1.3, 2.1 and 2.9 s, then the closing line
    EXPECT_EQ(lines.back(), ClosingLine(run.output));
    // One stop for each expected line, in order; the size asserted above keeps the loop from
    // reading past this array.
    const char* stops[] = {"0.5", "1.3", "2.1", "2.9", "3"};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(stops[i]);
        nlohmann::json alone = ClosingLine(Run(std::string("--seconds ") + stops[i]).output);
        EXPECT_EQ(lines[i]["hash"], alone["hash"]);
        EXPECT_EQ(lines[i]["frames"], alone["frames"]);
        EXPECT_EQ(lines[i]["player"], alone["player"]);
        EXPECT_EQ(lines[i]["level"], alone["level"]);
    }
}

TEST_F(HeadlessSummariesTest, SummariesCloserThanAFramePrintOncePerFrame) {
    ProcessResult run = Run("--seconds 0.5 --summary-every 0.001");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<nlohmann::json> lines = JsonLines(run.output);
    // Stops here on empty output, because back() below needs at least one line.
    ASSERT_FALSE(lines.empty());
    // The one at the start, one a frame, and the closing line.
    EXPECT_EQ(lines.size(), static_cast<size_t>(lines.back()["frames"].get<int>()) + 2) << run.output;
}

TEST_F(HeadlessSummariesTest, SummariesAreForHeadlessRunsWithAStep) {
    struct Case {
        std::string arguments;
        std::string message;
    };
    std::vector<Case> cases{
        {"--seconds 1 --summary-every 0", "--summary-every: expected a number of seconds above 0, at most 86400, got \"0\""},
        {"--seconds 1 --summary-every nan", "--summary-every: expected a number of seconds above 0"},
        {"--seconds 1 --summary-every 1 --summary-from -1",
         "--summary-from: expected a number of seconds from 0 to 86400, got \"-1\""},
        {"--seconds 1 --summary-from 1", "--summary-from requires --summary-every"},
    };
    for (const Case& c : cases) {
        ProcessResult run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
    // Calls the program directly, since Run would add --headless and the refusal tested here is
    // for runs without it.
    ProcessResult window = RunHousebreak("--summary-every 1 --screenshot " + (folder_ / "x.png").string());
    EXPECT_EQ(window.exitCode, 2) << window.output;
    EXPECT_NE(window.output.find("--summary-every: summaries are printed by headless runs"), std::string::npos)
        << window.output;
}

}  // namespace
}  // namespace hb::test
