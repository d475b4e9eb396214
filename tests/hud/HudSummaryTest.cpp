// The headless closing line reports what the HUD shows, in a shipped house and in the HUD's
// picture scene driven through its hidden buttons.
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

// Runs the real program without a window and reads what its HUD shows from the JSON line it ends
// with. Hud() writes the input script into the test's own folder, passes scene, length and script
// on the command line, and returns the hud part of the summary for the tests to compare.
class HudSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("hb-hud-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    nlohmann::json Hud(const std::string& scene, double seconds, const std::string& script) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program opens it.
        std::ofstream(folder_ / "input.txt") << script;
        ProcessResult run = RunHousebreak("--headless --scene " + scene + " --seconds " + std::to_string(seconds) +
                                          " --data-dir " + folder_.string() + " --input " +
                                          (folder_ / "input.txt").string());
        // An expectation and not an assertion, because a fatal assertion cannot be used in a
        // function that returns a value.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        nlohmann::json summary = ClosingLine(run.output);
        EXPECT_TRUE(summary.contains("hud")) << summary.dump();
        return summary["hud"];
    }

    fs::path folder_;
};

TEST_F(HudSummaryTest, AShippedHouseStartsWithAQuietHud) {
    nlohmann::json hud = Hud("House01Scene", 1.0, "0.0 axis Vertical 0\n");
    EXPECT_EQ(hud["alarm"], "0/3");
    // With nothing to show, these two are null, while the failed text is an empty string.
    EXPECT_TRUE(hud["interaction"].is_null());
    EXPECT_TRUE(hud["instruction"].is_null());
    EXPECT_EQ(hud["failed"], "");
    EXPECT_EQ(hud["damageAlpha"], 0.0);
    EXPECT_EQ(hud["notifications"]["main"], nlohmann::json::array());
}

TEST_F(HudSummaryTest, NotificationsAndTheInstructionShowInTheClosingLine) {
    nlohmann::json hud = Hud(Fixture("hud/HudPictures.json").string(), 1.0,
                             "0.3 click \"Debug/Notify\"\n0.4 click \"Debug/Small\"\n");
    // The clicks come at 0.3 and 0.4 s of a 1 s run, so both notifications are still alive at its
    // end.
    EXPECT_EQ(hud["notifications"]["main"], nlohmann::json::array({"Key Required"}));
    EXPECT_EQ(hud["notifications"]["small"], nlohmann::json::array({"Picked up Cash"}));
    EXPECT_EQ(hud["instruction"], "Crouch to pass the sensor unseen.");
    EXPECT_EQ(hud["interaction"], "Key") << "the spare key lies within reach";
    EXPECT_EQ(hud["seenBy"], "");
}

}  // namespace
}  // namespace hb::test
