#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace hb::test {
namespace {

std::string RunHeadless(const std::string& arguments) {
    std::string command = HousebreakBinary().string() + " --headless " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
    EXPECT_EQ(::pclose(pipe), 0) << output;
    return output;
}

nlohmann::json ClosingLine(const std::string& output) {
    size_t end = output.find_last_not_of('\n');
    size_t start = output.rfind('\n', end);
    return nlohmann::json::parse(output.substr(start == std::string::npos ? 0 : start + 1, end - start + 1));
}

TEST(RunSummaryTest, TheClosingLineTellsWhereThePlayerIsHowItMovesAndWhereTheCameraLooks) {
    std::string script = Fixture("controller/WalkRunTurn.txt").string();
    nlohmann::json summary = ClosingLine(RunHeadless("--scene TestRange --seconds 3.5 --input " + script));
    ASSERT_TRUE(summary.contains("player")) << summary.dump();
    const nlohmann::json& player = summary["player"];
    // Half a second of running and 0.8 s of walking from z = -2, along the world's forward axis.
    EXPECT_NEAR(player["position"][0].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(player["position"][2].get<double>(), -2.0 + 0.8 * 3.5 + 0.5 * 6.0, 0.4);
    EXPECT_NEAR(player["velocity"][2].get<double>(), 0.0, 0.01);
    EXPECT_EQ(player["states"]["onGround"], true);
    EXPECT_EQ(player["states"]["isCrouching"], true);
    EXPECT_EQ(player["states"]["isRunning"], false);
    EXPECT_EQ(player["states"]["isAiming"], false);
    EXPECT_NEAR(summary["camera"]["lookAngle"].get<double>(), 16 * 2 * 6.0, 2 * 6.0 + 1e-3);
    EXPECT_NEAR(summary["camera"]["tiltAngle"].get<double>(), 3 * 4.0, 4.0 + 1e-3);

    nlohmann::json again = ClosingLine(RunHeadless("--scene TestRange --seconds 3.5 --input " + script));
    EXPECT_EQ(again["hash"], summary["hash"]);
    EXPECT_EQ(again["player"], summary["player"]);
}

}  // namespace
}  // namespace hb::test
