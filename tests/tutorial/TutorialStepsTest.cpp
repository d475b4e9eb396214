/*
 * Plays the tutorial of a house scene against a timed input script and checks when each step
 * begins, what it shows and what completes it. Scripts and RunUntil count the same game time, so a
 * check just before an input and one just after it pin the change on that input. What a script
 * cannot do, such as killing the guard or placing the player, the fixture's helpers do between two
 * runs. The shorter tests bring one step to the front with MakeFirst and adjust its fields before
 * its turn comes.
 */
#include "ai/EnemyStatesManager.h"
#include "combat/Health.h"
#include "controller/StatesMananger.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "tests/tutorial/TutorialScenario.h"
#include "tutorial/ButtonTutorial.h"
#include "tutorial/DestroyEnemyShip.h"
#include "tutorial/HoldButtonTutorial.h"
#include "tutorial/KeyTutorial.h"
#include "tutorial/MovementTutorial.h"
#include "tutorial/PerformActionTutorial.h"
#include "tutorial/PickUpTutorial.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// The player asks the level's quest for its weapons; the fixture holds no quest.
constexpr const char* kNoQuestInTheFixture = "There Is No Quest Manager In The Scene";

class TutorialStepsTest : public TutorialScenario {
protected:
    // One call has to be enough to kill: the tests expect exactly one death from it.
    void KillTheSentry() {
        Health& health = *Object("Sentry").GetComponent<Health>();
        health.TakeDamage(200, Object("Sentry").transform().position(), DeathBy::bodyShot);
    }
    // The velocity is cleared so that speed left over from the walking step does not carry the
    // player away from the key.
    void PutThePlayerAtTheKey() {
        GameObject& player = Object("Player");
        player.transform().SetPosition(Vec3(5.0f, 0.0f, -0.35f));
        if (Rigidbody* body = player.GetComponent<Rigidbody>()) body->SetVelocity(Vec3(0.0f));
    }
};

// Every kind of step in turn, each completed as a player would: a tap, the stick, buttons and a
// key, a held button, a pick-up, a guard's death and a weapon change.
constexpr const char* kWholeTutorial =
    "1.5 click \"TutorialUi/GotIt/Press\"\n"
    "2.0 click \"TutorialUi/GotIt/Press\"\n"  // again, once the step is done
    "4.0 axis Vertical 1\n5.3 axis Vertical 0\n"
    "7.5 press Jump\n7.6 release Jump\n8.0 key E\n"
    "10.5 press Fire2\n11.0 release Fire2\n11.5 press Fire2\n12.3 release Fire2\n"
    "14.5 key E\n";

TEST_F(TutorialStepsTest, EveryKindOfStepIsCompletedByWhatThePlayerDoes) {
    int guardDeaths = 0;
    Start(HouseFixture(), kWholeTutorial);
    EnemyStatesManager::OnEnemyKilled.Subscribe(this, [&](DeathBy, guard::CharStates, EnemyStatesManager&) { ++guardDeaths; });

    RunUntil(1.2);
    EXPECT_EQ(CurrentStep(), "Welcome");
    EXPECT_TRUE(Shown("TutorialUi/GotIt")) << "the step's button";
    EXPECT_TRUE(Shown("TutorialUi/Marker"));
    RunUntil(1.7);
    EXPECT_TRUE(Step("Welcome").completed);
    EXPECT_TRUE(log_.ContainsInfo("Pressed"));
    EXPECT_FALSE(Shown("TutorialUi/Marker"));
    // The button still answers once its step is done, so the tap at 2.0 logs a second time. The
    // count of "Walk" below shows that it did not start the next step twice.
    RunUntil(2.2);
    EXPECT_EQ(log_.Count("Pressed"), 2);

    RunUntil(3.7);
    EXPECT_EQ(CurrentStep(), "Walk");
    EXPECT_EQ(log_.Count("Walk"), 1) << "the second tap made no second hand-over";
    EXPECT_TRUE(Shown("TutorialUi/Marker"));
    // The stick is pushed at 4.0, so 0.8 s of walking is too little and 1.2 s, at 5.2, is enough.
    // Both checks come before the stick is let go at 5.3.
    RunUntil(4.8);
    EXPECT_FALSE(Step("Walk").completed);
    RunUntil(5.2);
    EXPECT_TRUE(Step("Walk").completed);
    EXPECT_FALSE(Shown("TutorialUi/Marker"));

    // The list holds the names still to be done: Jump, pressed at 7.5, is already struck off.
    RunUntil(7.55);
    EXPECT_EQ(CurrentStep(), "Buttons");
    EXPECT_EQ(Step<KeyTutorial>("Buttons").keys, std::vector<std::string>{"Fire1"});
    RunUntil(8.1);
    EXPECT_TRUE(Step("Buttons").completed) << "the key took the name that was left";

    // The first hold, 10.5 to 11.0, gives 0.5 s and the second, from 11.5, adds 0.4 s by now: 0.9
    // s in all. By 12.2 it is 1.2 s.
    RunUntil(11.9);
    EXPECT_EQ(CurrentStep(), "Aim");
    EXPECT_FALSE(Step("Aim").completed);
    RunUntil(12.2);
    EXPECT_TRUE(Step("Aim").completed) << "0.5 s and 0.5 s of holding";

    // The player has to be in place before the script presses E at 14.5, but only once the step is
    // current.
    RunUntil(14.2);
    EXPECT_EQ(CurrentStep(), "TakeTheKey");
    PutThePlayerAtTheKey();
    RunUntil(14.7);
    EXPECT_TRUE(log_.ContainsInfo("Ammo Picked"));
    EXPECT_TRUE(Step("TakeTheKey").completed);

    RunUntil(16.6);
    EXPECT_EQ(CurrentStep(), "Guard");
    KillTheSentry();
    EXPECT_EQ(guardDeaths, 1);
    RunUntil(16.8);
    EXPECT_TRUE(Step("Guard").completed);

    RunUntil(18.8);
    ASSERT_EQ(CurrentStep(), "Switch");
    // No script input drives this step: the action is reported by hand, and completed changes
    // within the call, without a frame in between.
    auto& weaponChange = Step<PerformActionTutorial>("Switch");
    weaponChange.OnActionPerformed(PerformActions::climbWall);
    EXPECT_FALSE(weaponChange.completed) << "another action";
    weaponChange.OnActionPerformed(PerformActions::changeWeapon);
    EXPECT_TRUE(weaponChange.completed);

    // The last step was completed at 18.8, so the end of the tutorial falls between these two
    // checks.
    RunUntil(20.7);
    EXPECT_FALSE(manager().isCompleted);
    RunUntil(20.9);
    EXPECT_TRUE(manager().isCompleted) << "2 s after the last step";
    EXPECT_EQ(ShownText(), "Change your weapon.");
    RunUntil(26.0);
    EXPECT_EQ(ShownText(), "");
    // The whole list is compared, so one more error of another kind fails the test too.
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{kNoQuestInTheFixture});
    EnemyStatesManager::OnEnemyKilled.Unsubscribe(this);
}

TEST_F(TutorialStepsTest, KeyStepsTakeOneInputAFramePressedOrReleased) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        const char* script;
        // At this moment one name must still be left; by `done` the step must be finished.
        double notYet;
        double done;
    };
    const Case cases[] = {
        // Jump goes down before the step starts; its release counts.
        {"second first", {"Jump", "Fire1"}, "0.5 press Jump\n1.5 press Fire1\n2.0 release Jump\n", 1.9, 2.1},
        {"key three times", {"Jump", "Fire1", "Fire3"}, "1.5 key E\n1.7 key E\n1.9 key E\n", 1.8, 2.0},
        // Only Jump goes in the frame both go down; Fire1's release takes it later.
        {"both in one frame", {"Jump", "Fire1"}, "1.5 press Jump\n1.5 press Fire1\n1.7 release Fire1\n", 1.65, 1.75},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Start(HouseFixture(), test.script);
        Run(0.1);
        MakeFirst("Buttons");
        // The names are replaced at 0.1, ahead of the earliest scripted input at 0.5.
        Step<KeyTutorial>("Buttons").keys = test.keys;
        RunUntil(test.notYet);
        EXPECT_FALSE(Step("Buttons").completed);
        EXPECT_EQ(Step<KeyTutorial>("Buttons").keys.size(), 1u);
        RunUntil(test.done);
        EXPECT_TRUE(Step("Buttons").completed);
    }
}

// Forward from 3.0 to 4.0 gives 1 s, the pause keeps it, and right from 5.0 brings the total to 2
// s at about 6.0.
TEST_F(TutorialStepsTest, MovementCountsOnlyForwardAndRightAndAddsUp) {
    Start(HouseFixture(),
          "1.0 axis Vertical -1\n1.0 axis Horizontal -1\n3.0 axis Horizontal 0\n"
          "3.0 axis Vertical 1\n4.0 axis Vertical 0\n5.0 axis Horizontal 1\n6.2 axis Horizontal 0\n");
    Run(0.1);
    MakeFirst("Walk");
    auto& walk = Step<MovementTutorial>("Walk");
    walk.movementTime = 2.0f;
    RunUntil(2.95);
    EXPECT_EQ(walk.timer, 0.0f) << "back and left";
    RunUntil(4.9);
    EXPECT_NEAR(walk.timer, 1.0f, 0.05f);
    EXPECT_FALSE(walk.completed);
    RunUntil(6.3);
    EXPECT_TRUE(walk.completed);
}

TEST_F(TutorialStepsTest, HoldingAddsUpOverPressesAndLeavesTheMarker) {
    Start(HouseFixture(), "1.5 press Fire2\n3.5 release Fire2\n4.0 press Fire2\n5.3 release Fire2\n");
    Run(0.1);
    MakeFirst("Aim");
    auto& hold = Step<HoldButtonTutorial>("Aim");
    hold.movementTime = 3.0f;
    // The step is given a marker so that the last check can show that it stays, where the
    // "Welcome" and "Walk" steps hide theirs.
    hold.tutorialIndicator = &Object("TutorialUi/Marker");
    // The first hold, 1.5 to 3.5, gives 2 s, which the timer keeps while the button is up. The
    // second starts at 4.0: 2.8 s in all at 4.8, and 3.2 s at 5.2, past the 3 s asked for.
    RunUntil(3.9);
    EXPECT_NEAR(hold.timer, 2.0f, 0.05f);
    EXPECT_FALSE(hold.isTrue);
    RunUntil(4.8);
    EXPECT_FALSE(hold.completed);
    RunUntil(5.2);
    EXPECT_TRUE(hold.completed);
    EXPECT_TRUE(Shown("TutorialUi/Marker"));
}

TEST_F(TutorialStepsTest, ReportsBeforeTheStepsTurnAreKept) {
    Start(HouseFixture());
    Run(0.1);
    auto& guard = Step<DestroyEnemyShip>("Guard");
    // With two deaths asked for, the sentry's early one cannot finish the step alone; the direct
    // OnEnemyDeath call below supplies the second.
    guard.EnemyToDestroy = 2;
    auto& pickUp = Step<PickUpTutorial>("TakeTheKey");
    KillTheSentry();
    pickUp.OnItemPicked();
    EXPECT_EQ(guard.currentEnemies, 1) << "counted while another step runs";
    EXPECT_TRUE(pickUp.picked);

    MakeFirst("Guard");
    RunUntil(1.2);
    EXPECT_EQ(CurrentStep(), "Guard");
    EXPECT_FALSE(guard.completed);
    guard.OnEnemyDeath();
    RunUntil(1.3);
    EXPECT_TRUE(guard.completed);
    EXPECT_FALSE(pickUp.completed);
}

// The manager completes whichever step is current, so an action reported to a step whose turn
// has not come must not end the step that is running.
TEST_F(TutorialStepsTest, AnActionForALaterStepDoesNotEndTheCurrentOne) {
    Start(HouseFixture());
    RunUntil(1.2);
    ASSERT_EQ(CurrentStep(), "Welcome");
    Step<PerformActionTutorial>("Switch").OnActionPerformed(PerformActions::changeWeapon);
    // A hand-over takes 2 s, so if the report at 1.2 had ended "Welcome", another step would be
    // current by now.
    RunUntil(4.0);
    EXPECT_FALSE(Step("Welcome").completed);
    EXPECT_FALSE(Step("Switch").completed);
    EXPECT_EQ(CurrentStep(), "Welcome");
}

}  // namespace
}  // namespace hb::test
