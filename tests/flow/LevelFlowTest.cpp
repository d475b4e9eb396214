// A level from start to outcome, driven through its buttons: alarms, the outcome decided once and
// saved once, pause, restart, the next level, and the advertising requests on the way.
#include "ai/EnemyStatesManager.h"
#include "combat/Health.h"
#include "engine/ads/Ads.h"
#include "engine/input/Cursor.h"
#include "engine/time/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "flow/LevelManager.h"
#include "flow/SoundManager.h"
#include "tests/flow/FlowScenario.h"

#include <filesystem>

namespace hb::test {
namespace {

using LevelFlowTest = FlowScenario;

// Looks the manager up at each call, because loading a scene replaces it and a kept reference
// would then dangle. A scene with a level manager must be loaded, as the pointer is dereferenced
// unchecked.
LevelManager& Level() { return *LevelManager::Instance(); }

TEST_F(LevelFlowTest, TheThirdAlarmFailsTheLevelOnceAndLaterAlarmsOnlyCount) {
    Start(LevelFixture(), "0.2 click \"LevelUI/Debug/Alarm\"\n"
                          "0.4 click \"LevelUI/Debug/Alarm\"\n"
                          "0.6 click \"LevelUI/Debug/Alarm\"\n");
    // RunUntil takes a point in time and not a length: 0.5 falls between the second and third
    // clicks, and 0.7 after the third.
    RunUntil(0.5);
    EXPECT_EQ(Level().alaramCount, 2);
    EXPECT_FALSE(Level().gameover);
    EXPECT_FALSE(Shown("LevelUI/FailedPanel"));
    RunUntil(0.7);
    EXPECT_EQ(Level().alaramCount, 3);
    EXPECT_TRUE(Level().gameover);
    EXPECT_EQ(Level().outcome(), LevelManager::Outcome::Failed);
    EXPECT_TRUE(Shown("LevelUI/FailedPanel"));
    EXPECT_EQ(AdRequests("interstitial"), 1);
    // Read back from the file and not from the running handler, so it shows what was really saved.
    // The selected level is 0, hence level 1 is the one unlocked.
    std::shared_ptr<GameData> saved = SavedData();
    EXPECT_TRUE(saved->levels[0]->cleared) << "a failed level is recorded as a completed one";
    EXPECT_TRUE(saved->levels[1]->unlocked);

    // The outcome is decided: a fourth alarm, a completion or a failure write nothing more.
    std::filesystem::remove(saveFile());
    Level().SoundTheAlarm();
    Level().LevelComplete();
    Level().LevelFailed();
    EXPECT_EQ(Level().alaramCount, 4);
    EXPECT_EQ(Level().outcome(), LevelManager::Outcome::Failed);
    EXPECT_FALSE(Shown("LevelUI/CompletePanel"));
    // The file was deleted after the first outcome, so any further save would have brought it
    // back.
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    EXPECT_EQ(AdRequests("interstitial"), 1);
}

// An armed guard has the player in his sights as the level ends. He fights on under the outcome
// panel, however the level ended, but his shots hurt no more: the player who won does not die
// behind "Level complete!", and the outcome stays the one decided.
TEST_F(LevelFlowTest, OnceTheOutcomeIsDecidedAGuardsShotsNoLongerHurtThePlayer) {
    // One way to end the level: the debug button that does it, the outcome it leads to, the panel
    // that must show and the one that must stay hidden.
    struct Ending {
        const char* button;
        LevelManager::Outcome outcome;
        const char* panel;
        const char* otherPanel;
    };
    for (const Ending& ending : {Ending{"Complete", LevelManager::Outcome::Complete, "LevelUI/CompletePanel", "LevelUI/FailedPanel"},
                                 Ending{"Fail", LevelManager::Outcome::Failed, "LevelUI/FailedPanel", "LevelUI/CompletePanel"}}) {
        SCOPED_TRACE(ending.button);
        Start(Fixture("flow/scenes/GuardedRoom.json").string(),
              std::string("0.1 click \"LevelUI/Debug/") + ending.button + "\"\n");
        RunUntil(0.2);
        ASSERT_EQ(Level().outcome(), ending.outcome);
        // The long run gives the guard time to get to shooting. His attack state is checked before
        // the health, because a guard who had lost the player would leave him unhurt too and the
        // test would prove nothing.
        RunUntil(15.0);
        EXPECT_EQ(Object("Gunman").GetComponent<EnemyStatesManager>()->state(), guard::CharStates::attack)
            << "the guard still fires at the player";
        const Health& health = *Object("Player").GetComponent<Health>();
        EXPECT_FALSE(health.IsDead());
        EXPECT_EQ(health.CurrentHealth(), health.StartingHealth());
        EXPECT_EQ(Level().outcome(), ending.outcome);
        EXPECT_TRUE(Shown(ending.panel));
        EXPECT_FALSE(Shown(ending.otherPanel));
    }
}

TEST_F(LevelFlowTest, PauseSlowsTimeToATenthAndResumeBringsItBack) {
    // Script times count in unscaled seconds. The pause at 0.2 slows the game to a tenth, so at
    // 0.5 only about 0.23 scaled seconds have passed, and the click on Resume still arrives on
    // time.
    Start(LevelFixture(), "0.2 click \"LevelUI/PauseButton\"\n"
                          "0.5 click \"LevelUI/PausePanel/Resume\"\n");
    RunUntil(0.3);
    EXPECT_TRUE(Level().pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
    EXPECT_TRUE(Shown("LevelUI/PausePanel"));
    EXPECT_EQ(AdRequests("interstitial"), 1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "the panel's buttons can be reached with the mouse";
    RunUntil(0.6);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Level().pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("LevelUI/PausePanel"));
    EXPECT_EQ(AdRequests("interstitial"), 1) << "only pausing asks for an interstitial";
}

// The menu left from the pause panel plays at full speed, before any of its screens sets the time.
TEST_F(LevelFlowTest, ThePausePanelsMenuButtonLeavesTheSlowMotionBehind) {
    Start(LevelFixture(), "0.2 click \"LevelUI/PauseButton\"\n"
                          "0.4 click \"LevelUI/PausePanel/Menu\"\n");
    RunUntil(0.3);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // By now the menu has replaced the level, and the level's slow motion must not have carried
    // over with the change of scene.
    RunUntil(0.6);
    ASSERT_EQ(sceneName(), "MainMenu");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// The level's quest moves the mixer to the gameplay mix over half a second as it starts.
TEST_F(LevelFlowTest, AQuestsStartFadesTheMixerToTheGameplaySnapshot) {
    Start(LevelFixture());
    SoundManager& sounds = *SoundManager::Instance();
    ASSERT_TRUE(sounds.mixer && sounds.gameplaySnapShot && sounds.menuPanelSnapshot);
    // A transition of no length puts the mixer at the menu panel's mix at once, which gives the
    // fade a known start of 0 for the music group.
    sounds.SnapshotTransition(*sounds.menuPanelSnapshot, 0.0f);
    std::shared_ptr<AudioMixerGroup> music = sounds.mixer->FindGroup("Music");
    ASSERT_TRUE(music);
    ASSERT_FLOAT_EQ(music->volume(), 0.0f) << "the menu panel's mix";
    // A little past the middle of the half-second fade from 0 to -8, so about -4 is expected; the
    // bounds of -2 and -6 leave room for frame steps.
    Run(0.27);
    EXPECT_LT(music->volume(), -2.0f) << "on the way";
    EXPECT_GT(music->volume(), -6.0f);
    // 0.27 and 0.4 make 0.67 seconds, which is past the end of the fade.
    Run(0.4);
    EXPECT_FLOAT_EQ(music->volume(), -8.0f) << "the gameplay mix";
}

TEST_F(LevelFlowTest, EscapeOpensThePausePanelAndEscapeAgainResumes) {
    // The same key opens and closes the panel, so its effect depends on the state it finds. The
    // third press shows that resuming leaves the level ready to be paused again.
    Start(LevelFixture(), "0.2 key Escape\n"
                          "0.5 key Escape\n"
                          "0.8 key Escape\n");
    RunUntil(0.4);
    EXPECT_TRUE(Level().pause);
    EXPECT_TRUE(Shown("LevelUI/PausePanel"));
    RunUntil(0.7);
    EXPECT_FALSE(Level().pause);
    EXPECT_FALSE(Shown("LevelUI/PausePanel"));
    RunUntil(1.0);
    EXPECT_TRUE(Level().pause) << "and again";
    EXPECT_TRUE(Shown("LevelUI/PausePanel"));
}

TEST_F(LevelFlowTest, RestartFromThePausePanelStartsTheLevelAfresh) {
    Start(LevelFixture(), "0.2 click \"LevelUI/Debug/Alarm\"\n"
                          "0.3 click \"LevelUI/PauseButton\"\n"
                          "0.5 click \"LevelUI/PausePanel/Restart\"\n");
    RunUntil(0.4);
    ASSERT_EQ(Level().alaramCount, 1);
    // Only the address is kept, to compare with the new manager's. The restart destroys the
    // object, so it must not be dereferenced afterwards.
    const LevelManager* before = &Level();
    RunUntil(0.7);
    EXPECT_EQ(sceneName(), "House01Scene");
    EXPECT_EQ(scene().buildIndex(), 2);
    EXPECT_NE(&Level(), before);
    // The alarm raised before the restart is forgotten along with the old manager: the count goes
    // from 1 back to 0.
    EXPECT_EQ(Level().alaramCount, 0);
    EXPECT_FALSE(Level().pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelFlowTest, NextLevelAfterACompletionPlaysTheUnlockedLevel) {
    struct Case {
        int played;
        int next;
        const char* nextScene;
    } cases[] = {{0, 1, "House01Scene"}, {2, 3, "House02Scene"}};
    // Level 1 is played in the same house as level 0, while level 3 is in the second house. The
    // scene's name alone would not prove the first step, so the selected index is checked as well.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.played));
        // Removes the save of the previous case, so that the cleared and unlocked flags read below
        // come from this run.
        std::filesystem::remove(saveFile());
        Start(LevelFixture(), "0.2 click \"LevelUI/Debug/Complete\"\n"
                              "0.4 click \"LevelUI/CompletePanel/Next\"\n");
        // The fixture is the first house in both cases; the index decides which level the outcome
        // is recorded for. It has to be set after Start has created the handler and before the
        // click on Complete at 0.2.
        DataHandler::Instance()->selectedLevelIndex = c.played;
        RunUntil(0.3);
        EXPECT_TRUE(Shown("LevelUI/CompletePanel"));
        EXPECT_EQ(Level().outcome(), LevelManager::Outcome::Complete);
        std::shared_ptr<GameData> saved = SavedData();
        EXPECT_TRUE(saved->levels[static_cast<size_t>(c.played)]->cleared);
        EXPECT_TRUE(saved->levels[static_cast<size_t>(c.next)]->unlocked);
        EXPECT_EQ(AdRequests("interstitial"), 1);
        RunUntil(0.8);
        EXPECT_EQ(sceneName(), c.nextScene);
        EXPECT_EQ(DataHandler::Instance()->selectedLevelIndex, c.next);
        EXPECT_NE(Level().outcome(), LevelManager::Outcome::Complete) << "a new level manager";
    }
}

// An impatient player taps "Next level" again and again while the next level loads: he still
// plays the level after the one he completed, not one further on for every tap.
TEST_F(LevelFlowTest, TappingNextLevelAgainWhileItLoadsSkipsNoLevel) {
    // The second and third taps follow within 0.08 seconds of the first. If each of them moved on
    // by a level, the index would go from 0 to 3 and the second house would load; it must stop at
    // 1.
    Start(LevelFixture(), "0.2 click \"LevelUI/Debug/Complete\"\n"
                          "0.4 click \"LevelUI/CompletePanel/Next\"\n"
                          "0.44 click \"LevelUI/CompletePanel/Next\"\n"
                          "0.48 click \"LevelUI/CompletePanel/Next\"\n");
    RunUntil(1.5);
    EXPECT_EQ(sceneName(), "House01Scene");
    EXPECT_EQ(DataHandler::Instance()->selectedLevelIndex, 1);
    EXPECT_EQ(LevelManager::Instance()->outcome(), LevelManager::Outcome::Playing);
    // The later taps must not ask for a load of their own either, which would replace the one
    // under way.
    EXPECT_FALSE(log_.ContainsError("Scene load superseded by another"));
}

TEST_F(LevelFlowTest, TheOutcomePanelsButtonsGoToTheMenuAndAskForTheRating) {
    Start(LevelFixture(), "0.2 click \"LevelUI/Debug/Fail\"\n"
                          "0.3 click \"LevelUI/FailedPanel/Rate\"\n"
                          "0.4 click \"LevelUI/FailedPanel/Menu\"\n");
    // Stops between the clicks on Rate and Menu, while the level is still loaded.
    RunUntil(0.35);
    EXPECT_EQ(AdRequests("rating"), 1);
    RunUntil(0.6);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(LevelFlowTest, AnIndexOutsideTheSaveIsReportedAndNothingIsWritten) {
    Start(LevelFixture(), "0.2 click \"LevelUI/Debug/Complete\"\n");
    // Start has already written a default save. With that removed, a file found at the end could
    // only come from the outcome being saved.
    std::filesystem::remove(saveFile());
    // The save has levels 0 to 5, so there is no entry in which to record this outcome.
    DataHandler::Instance()->selectedLevelIndex = 9;
    Run(0.4);
    EXPECT_TRUE(log_.ContainsError("LevelManager: level 9 is not in the save (it has 6 levels); the outcome is not saved"));
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

TEST_F(LevelFlowTest, TheMainMenusAdvertisingMoments) {
    Start("MainMenu", "0.1 key Escape\n"
                      "0.2 click \"MainMenu/Home/Rate\"\n"
                      "0.3 click \"MainMenu/Home/MoreGames\"\n"
                      "0.4 click \"MainMenu/Home/Gift\"\n"
                      "0.5 click \"MainMenu/Home/Privacy\"\n"
                      "0.6 click \"MainMenu/Home/Play\"\n");
    // Stops after the click on Privacy at 0.5 and before Play at 0.6, so everything counted here
    // comes from the first five inputs.
    RunUntil(0.55);
    EXPECT_EQ(AdRequests("rating"), 1);
    EXPECT_EQ(AdRequests("moreGames"), 1);
    EXPECT_EQ(AdRequests("interstitial"), 1);
    EXPECT_TRUE(log_.ContainsInfo("Opening https://example.com/housebreak/more-games"));
    EXPECT_TRUE(log_.ContainsInfo("Opening https://example.com/housebreak/privacy"));
    EXPECT_EQ(AdRequests("topBanner"), 0);
    // POP is still 0 while the home panel is up. Play hides that panel, which asks for the top
    // banner and sets POP to 1, the value the native panel waits for.
    EXPECT_EQ(Ads::GetInt("POP"), 0);
    RunUntil(0.7);
    EXPECT_EQ(AdRequests("topBanner"), 1) << "hiding the menu's panel";
    EXPECT_EQ(Ads::GetInt("POP"), 1);
    // Setting POP is enough to have the settings file written; the game does not have to end
    // first.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "AdsSettings.json"));
}

}  // namespace
}  // namespace hb::test
