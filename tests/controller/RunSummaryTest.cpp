/*
 * Runs the game as a separate headless process on the test level and reads the JSON summary it
 * prints at the end. The same command is run twice: the first result is compared with values
 * worked out from the input script, the second with the first, to show that a run can be repeated
 * exactly.
 */
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace hb::test {
namespace {

std::string RunHeadless(const std::string& arguments) {
    ProcessResult run = RunHousebreak("--headless " + arguments);
    // EXPECT is needed here because the ASSERT macros only work in functions returning void. On
    // failure the program's output is shown, and it is still returned to the caller.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

TEST(RunSummaryTest, TheClosingLineTellsWhereThePlayerIsHowItMovesAndWhereTheCameraLooks) {
    std::string script = Fixture("controller/WalkRunTurn.txt").string();
    nlohmann::json summary = ClosingLine(RunHeadless("--scene TestRange --seconds 3.5 --input " + script));
    ASSERT_TRUE(summary.contains("player")) << summary.dump();
    const nlohmann::json& player = summary["player"];
    // Half a second of running and 0.8 s of walking from z = -2, along the world's forward axis.
    EXPECT_NEAR(player["position"][0].get<double>(), 0.0, 0.05);
    // The sum is -2 + 2.8 + 3.0 = 3.8; the margin leaves room for speeding up and stopping.
    EXPECT_NEAR(player["position"][2].get<double>(), -2.0 + 0.8 * 3.5 + 0.5 * 6.0, 0.4);
    EXPECT_NEAR(player["velocity"][2].get<double>(), 0.0, 0.01);
    EXPECT_EQ(player["states"]["onGround"], true);
    EXPECT_EQ(player["states"]["isCrouching"], true);
    EXPECT_EQ(player["states"]["isRunning"], false);
    EXPECT_EQ(player["states"]["isAiming"], false);
    // Sixteen frames at 2 * 6 = 12 degrees make 192, and the tolerance is one frame's turn, since
    // an event may fall a frame to either side. The tilt below works the same way: 3 * 4 = 12,
    // give or take 4.
    EXPECT_NEAR(summary["camera"]["lookAngle"].get<double>(), 16 * 2 * 6.0, 2 * 6.0 + 1e-3);
    EXPECT_NEAR(summary["camera"]["tiltAngle"].get<double>(), 3 * 4.0, 4.0 + 1e-3);

    nlohmann::json again = ClosingLine(RunHeadless("--scene TestRange --seconds 3.5 --input " + script));
    EXPECT_EQ(again["hash"], summary["hash"]);
    EXPECT_EQ(again["player"], summary["player"]);
}

}  // namespace
}  // namespace hb::test
