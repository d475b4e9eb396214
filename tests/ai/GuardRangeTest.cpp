/*
 * Tests guards on the test level with the full player setup instead of a small guard fixture. One
 * test drives the level in-process and watches the detection light, the other starts the program
 * headless and reads the JSON summary it prints at the end.
 */
#include "ai/DetectMeter.h"
#include "ai/EnemyStatesManager.h"
#include "combat/IAlertable.h"
#include "engine/ui/Image.h"
#include "tests/controller/PlayerScenario.h"
#include "tests/support/HousebreakProcess.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Returns the first guard whose object has exactly this name, or null if there is none.
EnemyStatesManager* GuardNamed(Scene& scene, const std::string& name) {
    for (EnemyStatesManager* guard : scene.FindObjectsOfType<EnemyStatesManager>())
        if (guard->gameObject().name == name) return guard;
    return nullptr;
}

TEST(GuardRangeTest, TheDetectionLightTurnsRedAtTheNextCheckOnceOneGuardLeavesItsPatrol) {
    auto game = PlayerScenario::OnTestRange("");
    ASSERT_TRUE(game->loaded());
    game->RunUntil(1.0);
    DetectMeter& meter = *game->runtime().scene().FindObjectOfType<DetectMeter>();
    ASSERT_TRUE(meter.detectCol);
    EXPECT_EQ(meter.detectCol->color, Vec4(1.0f));
    EnemyStatesManager* west = GuardNamed(game->runtime().scene(), "WestGuard");
    ASSERT_TRUE(west);
    static_cast<IAlertable*>(west)->ToAlert(Vec3(-14.0f, 0.0f, 0.0f));
    // The light follows a periodic check, not the alert itself, so a quarter of a second passes
    // before the colour is read.
    game->RunUntil(1.25);
    EXPECT_EQ(meter.detectCol->color, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    meter.CheckDetection();
    // Detection only colours the light: the game is still running after a further check.
    EXPECT_TRUE(game->flags().isRunning);
}

TEST(GuardRangeTest, TheHeadlessSummaryListsEachGuardsStateChangesWithTheirReasons) {
    ProcessResult run = RunHousebreak("--headless --scene TestRange --seconds 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary = ClosingLine(run.output);
    ASSERT_TRUE(summary.contains("guards")) << run.output;
    ASSERT_EQ(summary["guards"].size(), 2u);
    for (const nlohmann::json& guard : summary["guards"]) {
        EXPECT_EQ(guard["state"], "patrol");
        // With nothing to disturb them for two seconds, the guards have only the entry made when
        // they start.
        EXPECT_EQ(guard["transitions"], nlohmann::json::array({"patrol → patrol (start)"}));
    }
}

}  // namespace
}  // namespace hb::test
