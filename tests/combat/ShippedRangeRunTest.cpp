#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// The shipped game, run as a player would: the range's quest arms the player, the wheel brings
// the rifle, a held trigger empties part of its magazine and R fills it from the reserve.
TEST(ShippedRangeRunTest, ThePlayerSwitchesToTheRifleFiresABurstAndReloads) {
    std::string script = Fixture("combat/RifleBurst.txt").string();
    ProcessResult run = RunHousebreak("--headless --scene TestRange --seconds 7 --input " + script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    nlohmann::json weapon = ClosingLine(run.output)["weapon"];
    EXPECT_EQ(weapon["carried"], nlohmann::json({"pistol", "rifle", "baton", "takedown"}));
    EXPECT_EQ(weapon["held"], "rifle");
    // A second of fire at 0.1 s in whole frames of 1/31 s is eight rounds; the reload puts them back.
    EXPECT_EQ(weapon["curAmmo"], 30);
    EXPECT_EQ(weapon["carryingAmmo"], 120 - 8);
}

// A careless player who walks up to the range's armed guard and stands there: the guard catches
// him, shoots, and the closing line shows him losing his health and dying.
TEST(ShippedRangeRunTest, APlayerStandingBeforeTheArmedGuardIsShotDead) {
    std::string script = Fixture("combat/StandBeforeArmedGuard.txt").string();
    nlohmann::json early = ClosingLine(RunHousebreak("--headless --scene TestRange --seconds 10 --input " + script).output);
    EXPECT_LT(early["player"]["health"], 100) << early.dump();
    EXPECT_EQ(early["player"]["dead"], false);
    ProcessResult run = RunHousebreak("--headless --scene TestRange --seconds 22 --input " + script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary = ClosingLine(run.output);
    EXPECT_LE(summary["player"]["health"], 0) << summary.dump();
    EXPECT_EQ(summary["player"]["dead"], true);
}

}  // namespace
}  // namespace hb::test
