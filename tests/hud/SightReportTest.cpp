// The HUD's "seen by" line: which guard noticed the player, from how far, in what stance, and
// when the line goes again.
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "hud/SightReport.h"
#include "tests/ai/GuardScenario.h"

#include <gtest/gtest.h>

#include <utility>

namespace hb::test {
namespace {

// Guards from the Walls.json scene are made to see a player placed at known distances, and the
// tests compare the HUD line and the captured log with the exact sentence. The guards are held in
// place, because the sentence carries the distance and a walking guard would change it. The HUD
// line follows each frame, while the log gets a line only when the kind of sighting changes, so
// the two are checked separately. The last two tests check the wording alone, without running any
// frames.
struct SightCase {
    float distance;
    const char* displayName;
    const char* line;
};

TEST(SightReportTest, TheLineNamesTheGuardTheDistanceAndTheStanceAndIsLoggedOncePerChange) {
    // A guard without a display name is named from his object's name ("Guard").
    for (const SightCase& c : {SightCase{12.0f, "", "Seen by the guard from 12.0 m, standing"},
                               SightCase{8.0f, "the kitchen guard", "Caught by the kitchen guard from 8.0 m, standing"}}) {
        // A new scenario for each case, so the log count cannot include the line of the case
        // before.
        GuardScenario game("Walls.json");
        GameObject& hud = game.runtime().scene().CreateObject("Hud");
        auto& report = *hud.AddComponent<SightReport>();
        report.seenTxt = hud.AddComponent<Text>();
        game.PlacePlayer(Vec3(0.0f, 0.0f, c.distance));
        game.guard().displayName = c.displayName;
        game.HoldGuardInPlace();
        game.Frames(10);
        EXPECT_EQ(report.seenTxt->text, c.line);
        EXPECT_EQ(game.log.Count(c.line), 1) << "ten frames of sight, one line";

        game.guard().hasSight = false;
        // The wait is taken from the report's own holdTime plus a margin, so the test stays valid
        // if that time is changed.
        game.Seconds(report.holdTime + 0.1);
        EXPECT_EQ(report.seenTxt->text, "") << "the line goes once nobody has seen the player for a while";
    }
}

// The guard of Walls.json looks at a player it cannot walk to: its agent is off.
class StillGuard {
public:
    // The members' initializers run before this body, so the scenario is already loaded when the
    // HUD is added to its scene. The report pointer refers to a component in that scene and is
    // valid only as long as the scenario.
    StillGuard() {
        GameObject& hud = game.runtime().scene().CreateObject("Hud");
        report = hud.AddComponent<SightReport>();
        report->seenTxt = hud.AddComponent<Text>();
        game.HoldGuardInPlace();
    }
    int SightLines() const {
        // Counts sightings of both kinds by how the log line begins, whatever the guard, distance
        // or stance, so a repeat with a different distance is not missed.
        int count = 0;
        for (const CapturingLogSink::Line& line : game.log.lines)
            count += line.text.starts_with("Seen by") || line.text.starts_with("Caught by") ? 1 : 0;
        return count;
    }

    GuardScenario game{"Walls.json"};
    SightReport* report = nullptr;
};

TEST(SightReportTest, ThePlayerWalkingAboutInSightIsLoggedOnceForEachKindOfSighting) {
    StillGuard still;
    for (int step = 0; step < 20; ++step) {
        // Moves the player before each frame, from 12.0 m out to 12.0 + 0.1 * 19 = 13.9 m, so each
        // frame has a new distance to show.
        still.game.PlacePlayer(Vec3(0.0f, 0.0f, 12.0f + 0.1f * static_cast<float>(step)));
        still.game.Frames(1);
    }
    EXPECT_EQ(still.report->seenTxt->text, "Seen by the guard from 13.9 m, standing") << "the HUD follows the distance";
    EXPECT_EQ(still.SightLines(), 1) << "twenty distances, one sighting";
    for (int step = 0; step < 10; ++step) {
        // Now from 8.0 m in to 7.1 m, all of it within catching distance.
        still.game.PlacePlayer(Vec3(0.0f, 0.0f, 8.0f - 0.1f * static_cast<float>(step)));
        still.game.Frames(1);
    }
    EXPECT_EQ(still.SightLines(), 2) << "caught is another kind of sighting";
    // The logged distance is that of the first frame of the catch; 7.9 m and nearer reach only the
    // HUD.
    EXPECT_EQ(still.game.log.Count("Caught by the guard from 8.0 m, standing"), 1);
}

// Walls.json's second guard, turned to face the player, sees him beyond its attack range while
// the first has him caught: the line and the log say the catch, once.
TEST(SightReportTest, ACatchOutranksAnotherGuardsSightingInTheSameFrames) {
    StillGuard still;
    // The first guard stands at the origin, so the distance is the root of 1.5² + 4², about 4.27,
    // shown as 4.3 m.
    const Vec3 player(-1.5f, 0.0f, 4.0f);
    still.game.PlacePlayer(player);
    Transform& cover = still.game.guard("CoverGuard").transform();
    // The direction runs from the guard to the player; the other way round he would face away and
    // there would be no second sighting to outrank.
    cover.SetRotation(Rotation::LookRotation(player - cover.position()));
    still.game.HoldGuardInPlace("CoverGuard");
    still.game.Frames(10);
    // Both states are confirmed first: if the second guard saw nothing, the checks below would
    // pass without testing any precedence.
    ASSERT_EQ(still.game.guard().state(), guard::CharStates::attack);
    ASSERT_EQ(still.game.guard("CoverGuard").state(), guard::CharStates::chase);
    EXPECT_EQ(still.report->seenTxt->text, "Caught by the guard from 4.3 m, standing");
    EXPECT_EQ(still.SightLines(), 1);
}

TEST(SightReportTest, AWonLevelHasNoSeenByLineEvenWhileAGuardStillSeesThePlayer) {
    StillGuard still;
    GameObject& level = still.game.runtime().scene().CreateObject("Level");
    LevelManager& manager = *level.AddComponent<LevelManager>();
    still.game.PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    still.game.Frames(3);
    // The line must be showing before the win, or finding it empty afterwards would prove nothing.
    ASSERT_EQ(still.report->seenTxt->text, "Caught by the guard from 8.0 m, standing");
    manager.LevelComplete();
    // Checked with no frame in between, so winning clears the line at once. The ten frames that
    // follow show that the guard, still looking, does not bring it back.
    EXPECT_EQ(still.report->seenTxt->text, "") << "the complete panel says the player got away with it";
    still.game.Frames(10);
    EXPECT_EQ(still.report->seenTxt->text, "");
    EXPECT_EQ(still.report->lastLine(), "");
}

TEST(SightReportTest, TheStanceSaysWhetherThePlayerWasCrouching) {
    // The two flags stand for caught and crouching, in that order; with the first false the line
    // begins with "Seen by".
    EXPECT_EQ(SightReport::Line("the guard", false, 6.3f, true), "Seen by the guard from 6.3 m, crouching");
}

TEST(SightReportTest, AGuardWithoutADisplayNameIsNamedReadablyFromHisObjectName) {
    GuardScenario game("Walls.json");
    EnemyStatesManager& guard = game.guard();
    // One name for each way of splitting words: at a capital, before a digit and at an underscore.
    // The result is in lower case with "the" in front.
    for (auto [objectName, readable] : {std::pair{"KitchenGuard", "the kitchen guard"},
                                        std::pair{"Guard2", "the guard 2"},
                                        std::pair{"drive_guard", "the drive guard"}}) {
        guard.gameObject().name = objectName;
        EXPECT_EQ(guard.DisplayName(), readable);
    }
    // The object is still called "drive_guard" here, so the answer can only come from the display
    // name, which is used as written, with no second "the".
    guard.displayName = "the gardener";
    EXPECT_EQ(guard.DisplayName(), "the gardener") << "a display name in the scene data wins";
}

}  // namespace
}  // namespace hb::test
