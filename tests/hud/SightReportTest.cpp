// The HUD's "seen by" line: which guard noticed the player, from how far, in what stance, and
// when the line goes again.
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "hud/SightReport.h"
#include "tests/ai/GuardScenario.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

struct SightCase {
    float distance;
    const char* line;
};

TEST(SightReportTest, TheLineNamesTheGuardTheDistanceAndTheStanceAndIsLoggedOncePerChange) {
    for (const SightCase& c : {SightCase{12.0f, "Seen by Guard from 12.0 m, standing"},
                               SightCase{8.0f, "Caught by Guard from 8.0 m, standing"}}) {
        GuardScenario game("Walls.json");
        GameObject& hud = game.runtime().scene().CreateObject("Hud");
        auto& report = *hud.AddComponent<SightReport>();
        report.seenTxt = hud.AddComponent<Text>();
        game.PlacePlayer(Vec3(0.0f, 0.0f, c.distance));
        EnemyStatesManager& guard = game.guard();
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
    EXPECT_EQ(SightReport::Line("Guard2", false, 6.3f, true), "Seen by Guard2 from 6.3 m, crouching");
}

}  // namespace
}  // namespace hb::test
