/*
 * Plays the tutorial fixtures headless with timed button presses and checks the current step, the
 * text shown, the probes' counts and the manager's phases. Most delays are pinned down by looking
 * shortly before and shortly after the moment something should happen. The tutorial begins 1 s
 * into the scene, so tests that alter steps do it after a first short run, when the steps have
 * registered, and before that second is up. Saves matter as well: one that was already started
 * when first read skips the tutorial. Series with missing or repeated orders, and scenes with bad
 * wiring, are checked by the errors they log.
 */
#include "engine/time/Time.h"
#include "tests/tutorial/TutorialScenario.h"
#include "tutorial/KeyTutorial.h"

#include <gtest/gtest.h>

#include <array>

namespace hb::test {
namespace {

using TutorialSequenceTest = TutorialScenario;

std::vector<std::string> RegisteredNames(TutorialManager& manager) {
    std::vector<std::string> names;
    // A step whose object no longer exists is listed as gone instead of being followed.
    for (const Ref<Tutorial>& step : manager.tutorials) names.push_back(step ? step->gameObject().name : "(gone)");
    return names;
}

// Each step wants one press: Jump for order 0, Fire3 for order 1, Fire1 for order 2.
constexpr const char* kSeriesPresses =
    "1.5 press Jump\n1.6 release Jump\n"
    "4.0 press Fire3\n4.1 release Fire3\n"
    "6.5 press Fire1\n6.6 release Fire1\n";

// The times follow from the presses. The tutorial begins at 1 s, Jump at 1.5 ends the first step,
// and 2 s of hand-over bring the second at 3.5. Fire3 at 4.0 brings the third at 6.0, and Fire1 at
// 6.5 leads to completion at 8.5. The last text is cleared 5 s later, at 13.5.
TEST_F(TutorialSequenceTest, StepsRunByOrderWithTheirPausesWhateverOrderTheyRegisteredIn) {
    Start(SeriesFixture(), kSeriesPresses);
    RunUntil(0.9);
    EXPECT_EQ(RegisteredNames(manager()), (std::vector<std::string>{"Third", "First", "Second"}))
        << "registered as they started, the inactive step not at all";
    EXPECT_EQ(CurrentStep(), "");
    EXPECT_TRUE(Shown("TutorialUi/Joystick"));

    RunUntil(1.1);
    EXPECT_EQ(CurrentStep(), "First");
    EXPECT_EQ(ShownText(), "Jump once.");
    EXPECT_FALSE(Shown("TutorialUi/Joystick")) << "the controls the tutorial hides";
    // Already 1 while the step of order 0 runs, so it is not the order of the running step.
    EXPECT_EQ(manager().Current, 1);
    EXPECT_EQ(Count("FirstStarted"), 0) << "the first step's start list is not raised";
    EXPECT_TRUE(log_.ContainsInfo("First"));

    RunUntil(1.7);
    EXPECT_TRUE(Step("First").completed);
    EXPECT_EQ(Count("FirstEnded"), 1);
    RunUntil(3.4);
    EXPECT_EQ(CurrentStep(), "First") << "a completed step stays current through the hand-over";
    EXPECT_EQ(ShownText(), "Jump once.");
    EXPECT_EQ(Count("SecondStarted"), 0);

    RunUntil(3.6);
    EXPECT_EQ(CurrentStep(), "Second");
    EXPECT_EQ(ShownText(), "Press the third button.");
    EXPECT_EQ(Count("SecondStarted"), 1);

    RunUntil(6.2);
    EXPECT_EQ(CurrentStep(), "Third");
    EXPECT_EQ(Count("SecondEnded"), 1);
    EXPECT_EQ(Count("ThirdStarted"), 1);

    RunUntil(8.4);
    EXPECT_EQ(Count("ThirdEnded"), 1);
    // All three steps have ended by now, but the tutorial counts as completed only after the last
    // hand-over.
    EXPECT_FALSE(manager().isCompleted);
    RunUntil(8.7);
    EXPECT_TRUE(manager().isCompleted) << "2 s after the last step";
    EXPECT_TRUE(manager().IsTutorialCompleted());
    RunUntil(13.4);
    EXPECT_EQ(ShownText(), "Now shoot.") << "the last text stays for 5 s";
    EXPECT_TRUE(Object("Tutorial").activeSelf());
    RunUntil(13.8);
    EXPECT_EQ(ShownText(), "");
    EXPECT_FALSE(Object("Tutorial").activeSelf());
    EXPECT_FALSE(Shown("TutorialUi/Joystick")) << "the hidden controls are not shown again";
    // The whole history is compared, so one extra, missing or swapped change of phase fails the
    // test.
    EXPECT_EQ(manager().transitions(), (std::vector<std::string>{
                                           "waiting → step running (First)",
                                           "step running → hand-over (First done)",
                                           "hand-over → step running (Second)",
                                           "step running → hand-over (Second done)",
                                           "hand-over → step running (Third)",
                                           "step running → hand-over (Third done)",
                                           "hand-over → finishing (all steps done)",
                                           "finishing → finished (text cleared)",
                                       }));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(TutorialSequenceTest, AConditionMetInEveryFrameCompletesEachStepOnce) {
    Start(SeriesFixture());
    Run(0.1);
    // With no keys left to wait for, a step's condition holds in every frame, including those of
    // the 2 s hand-over, when its end list must not be raised again.
    for (const char* name : {"First", "Second", "Third"}) Step<KeyTutorial>(name).keys.clear();
    // The steps begin at 1, 3 and 5 s and completion comes at 7 s. Stopping at 11.5 s stays short
    // of 12 s, when the tutorial's object is switched off.
    RunUntil(11.5);
    for (const char* name : {"First", "Second", "Third"}) {
        EXPECT_EQ(Count(std::string(name) + "Ended"), 1) << name;
        // The first step's name is written twice when the tutorial begins, by design.
        EXPECT_EQ(log_.Count(name), std::string(name) == "First" ? 2 : 1) << name << " started once";
    }
    EXPECT_EQ(Count("SecondStarted"), 1);
    EXPECT_EQ(Count("ThirdStarted"), 1);
    EXPECT_TRUE(manager().isCompleted);
    EXPECT_TRUE(Object("Tutorial").activeSelf()) << "1 + 2 + 2 + 2 s to completion, 5 more to clear";
}

TEST_F(TutorialSequenceTest, SlowingTheGameStretchesTheTutorialsWaits) {
    Start(SeriesFixture());
    manager().ChangeTime(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    // RunUntil counts unscaled time: at half speed the 1 s wait takes 2 s, so nothing has begun at
    // 1.9 s.
    RunUntil(1.9);
    EXPECT_EQ(CurrentStep(), "");
    RunUntil(2.1);
    EXPECT_EQ(CurrentStep(), "First");
}

TEST_F(TutorialSequenceTest, ASaveStartedBeforeThisRunCountsTheTutorialAsDoneAndShowsNothing) {
    GameData started;
    started.gameInit = true;
    // Written before the scene starts, since what counts is the state of the save when it is first
    // read.
    WriteSave(started);
    Start(SeriesFixture(), kSeriesPresses);
    RunUntil(0.9);
    // The save is not acted on at once: the manager waits out the same 1 s before it skips.
    EXPECT_FALSE(manager().isCompleted);
    RunUntil(1.1);
    EXPECT_TRUE(manager().isCompleted);
    EXPECT_EQ(manager().phase(), TutorialPhase::skipped);
    EXPECT_EQ(CurrentStep(), "");
    EXPECT_EQ(ShownText(), "");
    EXPECT_TRUE(Shown("TutorialUi/Joystick"));
    RunUntil(4.0);
    EXPECT_FALSE(Step("First").completed) << "no step runs";
    EXPECT_FALSE(log_.ContainsInfo("First"));
}

// The main menu marks the save as started before any level can run; the tutorial must still
// play on the first launch, and only later launches skip it.
TEST_F(TutorialSequenceTest, TheFirstLaunchPlaysTheTutorialAfterTheMainMenuAndLaterLaunchesSkipIt) {
    // The second pass starts on the save that the first one left behind.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch == 0 ? "first launch" : "second launch");
        Start("MainMenu");
        Run(0.5);
        ASSERT_TRUE(SavedData());
        EXPECT_TRUE(SavedData()->gameInit) << "the menu marks the game as started";
        ASSERT_TRUE(runtime().LoadSceneNow(SeriesFixture()));
        // The clock runs on from the menu, so the wait is counted from now; 1.2 s takes it past
        // the tutorial's 1 s start.
        RunUntil(runtime().clock().unscaledTime + 1.2);
        ASSERT_TRUE(DataHandler::Instance());
        // This value tells the launches apart. The menu has set gameInit by now in both of them,
        // so the current data alone would skip the tutorial on the first launch as well.
        EXPECT_EQ(DataHandler::Instance()->gameInitWhenFirstRead, launch == 1);
        EXPECT_TRUE(DataHandler::Instance()->data->gameInit);
        EXPECT_EQ(CurrentStep(), launch == 0 ? "First" : "");
        EXPECT_EQ(manager().isCompleted, launch == 1);
    }
}

// Step orders that do not run 0, 1, 2, and how far the tutorial gets with them.
struct BrokenSeries {
    const char* name;
    std::array<int, 3> orders;  // of First, Second, Third
    const char* registered;     // as the error line lists them: Third, First, Second
    // How many steps still run and end before an order is missing.
    int stepsEnded;
};

class BrokenSeriesTest : public TutorialScenario, public testing::WithParamInterface<BrokenSeries> {};

// The manager looks for the next order until none fits. With 0, 2, 3 the first step ends and order
// 1 is missing, so one step has ended. With 0, 0, 1 a step of order 0 and the one of order 1 end
// before order 2 is missing, and with 1, 2, 3 nothing starts at all.
TEST_P(BrokenSeriesTest, StallsForGoodAndSaysSoWhenTheTutorialBegins) {
    const BrokenSeries& series = GetParam();
    Start(SeriesFixture());
    Run(0.1);
    const char* names[] = {"First", "Second", "Third"};
    for (int i = 0; i < 3; ++i) {
        Step<KeyTutorial>(names[i]).order = series.orders[static_cast<size_t>(i)];
        Step<KeyTutorial>(names[i]).keys.clear();
    }
    RunUntil(0.9);
    // Orders may be wrong without complaint until the tutorial begins at 1 s.
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    RunUntil(1.1);
    std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Series\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(series.registered), std::string::npos) << errors[0];

    RunUntil(20.0);
    EXPECT_EQ(manager().phase(), TutorialPhase::stalled);
    EXPECT_EQ(CurrentStep(), "");
    EXPECT_FALSE(manager().isCompleted);
    // The sum is compared because, with a repeated order, it does not matter here which of the two
    // steps ran.
    EXPECT_EQ(Count("FirstEnded") + Count("SecondEnded") + Count("ThirdEnded"), series.stepsEnded);
    EXPECT_EQ(ErrorLines().size(), 1u) << "said once";
}

TEST_F(TutorialSequenceTest, ATutorialWithNoStepsSaysSoAndNeverCompletes) {
    Start(SeriesFixture());
    Run(0.1);
    // Emptied after the steps have registered; before that they would fill the list again.
    manager().tutorials.clear();
    RunUntil(5.0);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Tutorial in scene \"Series\": no step registered; the tutorial never completes"});
    EXPECT_EQ(manager().phase(), TutorialPhase::stalled);
    EXPECT_FALSE(manager().isCompleted);
}

// The names become part of the test names, so they must be unique and free of spaces. The orders
// in brackets are in order of registration: Third, First, Second, so 0, 2, 3 is listed as 3, 0, 2.
INSTANTIATE_TEST_SUITE_P(Orders, BrokenSeriesTest,
                         testing::Values(BrokenSeries{"Gap", {0, 2, 3}, "[3, 0, 2]", 1},
                                         BrokenSeries{"Repeat", {0, 0, 1}, "[1, 0, 0]", 2},
                                         BrokenSeries{"NoStepZero", {1, 2, 3}, "[3, 1, 2]", 0}),
                         [](const testing::TestParamInfo<BrokenSeries>& param) { return param.param.name; });

// A step that can never be done, or that names inputs the game does not have, is named when the
// scene loads rather than found by a player stuck on it.
TEST_F(TutorialSequenceTest, StepsThatCanNeverBeDoneAreReportedWhenTheSceneLoads) {
    std::string file = Fixture("tutorial/BadWiring.json").string();
    // No frames are run after this, so the errors must come from loading the scene and not from
    // playing it.
    Start(file);
    for (const char* problem :
         {"Tutorial: TutorialManager.expText: is not set",
          "Tutorial/Tap: ButtonTutorial.tutorialBtns[0]: no Button on it or among its children",
          "Tutorial/NoButtons: ButtonTutorial.tutorialBtns: a button step needs at least one button",
          "Tutorial/Keys: KeyTutorial.keys[1]: \"Crouch\" is not a button of the input layer",
          "Tutorial/Keys: KeyTutorial.key: \"Q\" is not a key the input layer knows",
          "Tutorial/Walk: MovementTutorial.Axis_Y: \"Forward\" is not an axis of the input layer",
          "Tutorial/Aim: InputButtonEvents.buttonName: \"Aim\" is not a button of the input layer"})
        EXPECT_TRUE(log_.ContainsError(file + ": " + problem)) << problem;
    // As many errors as problems listed above, so parts of the scene that are wired properly add
    // none.
    EXPECT_EQ(ErrorLines().size(), 7u) << testing::PrintToString(ErrorLines());
}

}  // namespace
}  // namespace hb::test
