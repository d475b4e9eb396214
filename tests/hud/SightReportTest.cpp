// The HUD's "seen by" line: which guard noticed the player, from how far, in what stance, and
// when the line goes again.
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "hud/SightReport.h"
#include "tests/ai/GuardScenario.h"

#include <gtest/gtest.h>

#include <utility>

namespace hb::test {
namespace {

struct SightCase {
    float distance;
    const char* displayName;
    const char* line;
};

TEST(SightReportTest, TheLineNamesTheGuardTheDistanceAndTheStanceAndIsLoggedOncePerChange) {
    // A guard without a display name is named from his object's name ("Guard").
    for (const SightCase& c : {SightCase{12.0f, "", "Seen by the guard from 12.0 m, standing"},
                               SightCase{8.0f, "the kitchen guard", "Caught by the kitchen guard from 8.0 m, standing"}}) {
        GuardScenario game("Walls.json");
        GameObject& hud = game.runtime().scene().CreateObject("Hud");
        auto& report = *hud.AddComponent<SightReport>();
        report.seenTxt = hud.AddComponent<Text>();
        game.PlacePlayer(Vec3(0.0f, 0.0f, c.distance));
        EnemyStatesManager& guard = game.guard();
        guard.displayName = c.displayName;
        guard.hasSight = false;
        game.Frames(2);
        guard.nav->SetEnabled(false);
        game.Frames(1);
        guard.hasSight = true;
        game.Frames(10);
        EXPECT_EQ(report.seenTxt->text, c.line);
        EXPECT_EQ(game.log.Count(c.line), 1) << "ten frames of sight, one line";

        guard.hasSight = false;
        game.Seconds(report.holdTime + 0.1);
        EXPECT_EQ(report.seenTxt->text, "") << "the line goes once nobody has seen the player for a while";
    }
}

TEST(SightReportTest, TheStanceSaysWhetherThePlayerWasCrouching) {
    EXPECT_EQ(SightReport::Line("the guard", false, 6.3f, true), "Seen by the guard from 6.3 m, crouching");
}

TEST(SightReportTest, AGuardWithoutADisplayNameIsNamedReadablyFromHisObjectName) {
    GuardScenario game("Walls.json");
    EnemyStatesManager& guard = game.guard();
    for (auto [objectName, readable] : {std::pair{"KitchenGuard", "the kitchen guard"},
                                        std::pair{"Guard2", "the guard 2"},
                                        std::pair{"drive_guard", "the drive guard"}}) {
        guard.gameObject().name = objectName;
        EXPECT_EQ(guard.DisplayName(), readable);
    }
    guard.displayName = "the gardener";
    EXPECT_EQ(guard.DisplayName(), "the gardener") << "a display name in the scene data wins";
}

}  // namespace
}  // namespace hb::test
