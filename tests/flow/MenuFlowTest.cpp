// The screens around the levels, driven through the user interface as a player would: the
// splash, the first visit to the main menu, the level table, choosing a level, the loading
// safes, the sound switch and the panel that Escape closes.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/LevelSelection.h"
#include "flow/SoundManager.h"
#include "tests/flow/FlowScenario.h"

namespace hb::test {
namespace {

using MenuFlowTest = FlowScenario;

// The log is cleared before each scene, so an error is reported against the scene that caused it
// and not against a later one.
TEST_F(MenuFlowTest, EveryFlowSceneLoadsWiredAndRunsWithoutErrors) {
    WriteSave(Unlocked({0}));
    for (const char* name : {"SplashScene", "MainMenu", "House01Scene", "House02Scene", "House03Scene"}) {
        log_.Clear();
        Start(name);
        Run(0.5);
        EXPECT_EQ(sceneName(), name);
        for (const CapturingLogSink::Line& line : log_.lines)
            EXPECT_NE(line.level, LogLevel::Error) << name << ": " << line.text;
    }
}

// Both launches share one data folder: the second start finds the save that the first one left
// with gameInit set, and that is what keeps the welcome away. The limits 5.9 and 6.2 enclose the
// six seconds of the splash, and 9.3 lies just past 6 + 3.
TEST_F(MenuFlowTest, FirstLaunchShowsTheSplashForSixSecondsThenWelcomesOnce) {
    Start("SplashScene");
    RunUntil(5.9);
    EXPECT_EQ(sceneName(), "SplashScene");
    EXPECT_TRUE(log_.ContainsInfo(folder_.string() + "File created"));
    RunUntil(6.2);
    ASSERT_EQ(sceneName(), "MainMenu");
    EXPECT_TRUE(Shown("MainMenu/Welcome"));
    ASSERT_NE(SavedData(), nullptr);
    EXPECT_TRUE(SavedData()->gameInit);
    RunUntil(9.3);
    EXPECT_FALSE(Shown("MainMenu/Welcome")) << "the welcome panel goes 3 s after it shows";

    Start("SplashScene");
    // At 6.5 s a welcome panel would still be inside its three seconds, so a hidden panel means
    // that it was not shown, not that it had already gone.
    Run(6.5);
    ASSERT_EQ(sceneName(), "MainMenu");
    EXPECT_FALSE(Shown("MainMenu/Welcome")) << "only the very first visit welcomes the player";
    EXPECT_TRUE(SavedData()->gameInit);
}

// The save unlocks levels 0 and 1, so buttons 2 to 5 must be disabled and carry a lock. The
// scripted click on level 3 checks that a disabled button also ignores input.
TEST_F(MenuFlowTest, TheLevelTableLocksWhatTheSaveHasNotUnlocked) {
    WriteSave(Unlocked({0, 1}));
    Start("MainMenu", "0.1 click \"MainMenu/Home/Play\"\n"
                      "0.3 click \"MainMenu/LevelSelection/Level3\"\n");
    Run(0.6);
    ASSERT_TRUE(Shown("MainMenu/LevelSelection"));
    for (int i = 0; i < 6; ++i) {
        std::string button = "MainMenu/LevelSelection/Level" + std::to_string(i);
        bool open = i <= 1;
        EXPECT_EQ(Object(button).GetComponent<Button>()->IsInteractable(), open) << button;
        EXPECT_EQ(Shown(button + "/Lock"), !open) << button;
    }
    EXPECT_EQ(sceneName(), "MainMenu") << "a locked level's button does nothing";
    EXPECT_FALSE(Shown("MainMenu/LevelSelection/ClosedSafe"));
}

// However the menu was reached, choosing a level happens at full speed.
TEST_F(MenuFlowTest, TheLevelSelectionPlaysAtFullSpeed) {
    WriteSave(Unlocked({0}));
    Start("MainMenu", "0.1 click \"MainMenu/Home/Play\"\n");
    // Slowed before the click at 0.1 s, so the full speed read afterwards must have been set on
    // the way to the level selection.
    Time::SetTimeScale(0.1f);
    RunUntil(0.15);
    ASSERT_TRUE(Shown("MainMenu/LevelSelection"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// All four saved levels are unlocked, so a locked button can only come from a missing record.
// Level 3 is the last with a record and level 4 the first without, which pins the boundary.
TEST_F(MenuFlowTest, ASaveWithFewerLevelsThanButtonsKeepsTheRestLocked) {
    GameData shortTable;
    shortTable.gameInit = true;
    shortTable.levels.resize(4);
    for (auto& level : shortTable.levels) level->unlocked = true;
    WriteSave(shortTable);
    Start("MainMenu", "0.1 click \"MainMenu/Home/Play\"\n"
                      "0.3 click \"MainMenu/LevelSelection/Level5\"\n");
    Run(0.6);
    EXPECT_TRUE(log_.ContainsError("LevelSelection: the save has 4 levels for 6 level buttons; the others stay locked"));
    EXPECT_TRUE(Object("MainMenu/LevelSelection/Level3").GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(Object("MainMenu/LevelSelection/Level4").GetComponent<Button>()->IsInteractable());
    EXPECT_TRUE(Shown("MainMenu/LevelSelection/Level5/Lock"));
    EXPECT_EQ(sceneName(), "MainMenu");
    EXPECT_EQ(SavedData()->levels.size(), 4u) << "the menu keeps the save's table as it is";

    log_.Clear();
    // Called directly because the locked button would not pass a click on. This exercises the
    // range check inside SelectLevel, and the cleared log shows that the error comes from this
    // call.
    scene().FindObjectOfType<LevelSelection>()->SelectLevel(5);
    EXPECT_TRUE(log_.ContainsError("LevelSelection: there is no level 5 (the save has levels 0 to 3)"));
    Run(0.2);
    EXPECT_EQ(sceneName(), "MainMenu");
}

// The level is unlocked, so its button works and the failure comes from the scene name alone.
TEST_F(MenuFlowTest, ALevelWhoseSceneIsNotInTheBuildListIsReportedAndTheMenuStays) {
    GameData data = Unlocked({0});
    data.levels[0]->levelName = "NoSuchScene";
    WriteSave(data);
    Start("MainMenu", "0.1 click \"MainMenu/Home/Play\"\n"
                      "0.3 click \"MainMenu/LevelSelection/Level0\"\n"
                      "0.5 click \"MainMenu/LevelSelection/Back\"\n");
    // Stops between the click on the level at 0.3 s and the click on Back at 0.5 s, so that the
    // error is checked while the selection is still up. The next 0.2 s then take in the Back
    // click.
    Run(0.4);
    EXPECT_TRUE(log_.ContainsError(
        "LevelSelection: level 0 plays in \"NoSuchScene\", which is not in the build list"));
    EXPECT_FALSE(Shown("MainMenu/LevelSelection/ClosedSafe"));
    Run(0.2);
    EXPECT_TRUE(Shown("MainMenu/Home")) << "the menu is still usable";
    EXPECT_EQ(SavedData()->levels[0]->levelName, "NoSuchScene");
}

TEST_F(MenuFlowTest, ChoosingLevelFourLoadsTheSecondHouseBehindTheSafes) {
    WriteSave(Unlocked({0, 1, 2, 3, 4}));
    Start("MainMenu", "0.1 click \"MainMenu/Home/Play\"\n"
                      "0.2 click \"MainMenu/LevelSelection/Level4\"\n");
    // Ends just before the click at 0.2 s, so that the first frame recorded below is the one that
    // handles it.
    RunUntil(0.19);
    struct Frame {
        bool closed;
        bool open;
    };
    std::vector<Frame> frames;
    // The limit of 30 frames ends the loop if the menu never gives way; the scene check after it
    // then fails instead of the test hanging.
    while (sceneName() == "MainMenu" && frames.size() < 30) {
        runtime().FixedRateFrame();
        // The scene can change within the frame just run, and the safes belong to the menu, so
        // they are looked up only while the menu is still loaded.
        if (sceneName() == "MainMenu")
            frames.push_back({Shown("MainMenu/LevelSelection/ClosedSafe"), Shown("MainMenu/LevelSelection/OpenSafe")});
    }
    ASSERT_EQ(sceneName(), "House02Scene");
    EXPECT_EQ(DataHandler::Instance()->selectedLevelIndex, 4);
    // The click's frame, then one frame per loading step: 0.3 and 0.6 behind the closed safe,
    // then 0.95, past 0.9, behind the open one until the new scene replaces the menu.
    ASSERT_EQ(frames.size(), 4u);
    // Leaves out the click's own frame and the last one. With four frames this checks 1 and 2, the
    // steps at 0.3 and 0.6; frame 3, at 0.95, is checked below.
    for (size_t i = 1; i + 1 < frames.size(); ++i) {
        EXPECT_TRUE(frames[i].closed && !frames[i].open) << "frame " << i;
    }
    EXPECT_TRUE(!frames.back().closed && frames.back().open);
    EXPECT_TRUE(log_.ContainsInfo("Loading House02Scene: progress 0.60"));
    EXPECT_TRUE(log_.ContainsInfo("Loading House02Scene: progress 0.95"));
}

// The label names what a press will do, not the present state: "Sound OFF" goes with volume 1 and
// "Sound ON" with volume 0. Since the press leaves the save alone, a newly loaded menu returns to
// the saved setting, while reopening the panel in the same menu does not.
TEST_F(MenuFlowTest, TheSoundSwitchFollowsTheSaveEachTimeTheMenuLoads) {
    WriteSave(Unlocked({0}));
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n"
                      "0.3 click \"MainMenu/Settings/Sound\"\n"
                      "0.5 click \"MainMenu/Settings/Back\"\n"
                      "0.7 click \"MainMenu/Home/Settings\"\n");
    // Belongs to this load of the menu, so it must not be used once another scene is requested;
    // the end of the test looks the label up again.
    Text& label = *Object("MainMenu/Settings/Sound/Label").GetComponent<Text>();
    RunUntil(0.2);
    EXPECT_EQ(label.text, "Sound OFF");
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    RunUntil(0.4);
    EXPECT_EQ(label.text, "Sound ON");
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    RunUntil(0.8);
    ASSERT_TRUE(Shown("MainMenu/Settings"));
    EXPECT_EQ(label.text, "Sound ON") << "showing the screen again keeps the switch";
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(SavedData()->sound) << "the switch is not saved";

    // A level, and back to a newly loaded menu.
    runtime().RequestLoad("House01Scene");
    Run(0.2);
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "the volume stays as set across scenes";
    runtime().RequestLoad(1);
    Run(0.1);
    // The script's last click was at 0.7 s, so the panels are switched by hand to bring up the
    // settings.
    Object("MainMenu/Home").SetActive(false);
    Object("MainMenu/Settings").SetActive(true);
    Run(0.1);
    EXPECT_EQ(Object("MainMenu/Settings/Sound/Label").GetComponent<Text>()->text, "Sound OFF");
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

// The click lands on the middle of the slider, and the decibels follow its position linearly: -80
// + 0.5 * 80 = -40. The tolerance of 0.5 dB allows for a small offset from the exact centre.
TEST_F(MenuFlowTest, TheEffectsSliderSetsTheMixersEffectsVolume) {
    WriteSave(Unlocked({0}));
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n"
                      "0.3 click \"MainMenu/Settings/Effects\"\n");
    Run(0.5);
    float decibels = 0.0f;
    ASSERT_TRUE(SoundManager::Instance()->mixer->GetFloat("sfxVol", decibels));
    EXPECT_NEAR(decibels, -40.0f, 0.5f) << "the slider's middle, from -80 to 0 dB";
}

// Without a save this is a first visit, so the welcome panel is there to close. It would go by
// itself after 3 s; checking at 1.6 s, just after the release at 1.5 s, shows that Escape closed
// it.
TEST_F(MenuFlowTest, EscapeClosesThePanelWhenReleasedNotWhilePressed) {
    Start("MainMenu", "0.5 keydown Escape\n"
                      "1.5 keyup Escape\n");
    RunUntil(0.2);
    ASSERT_TRUE(Shown("MainMenu/Welcome"));
    RunUntil(1.4);
    EXPECT_TRUE(Shown("MainMenu/Welcome")) << "held, not released";
    RunUntil(1.6);
    EXPECT_FALSE(Shown("MainMenu/Welcome"));
}

}  // namespace
}  // namespace hb::test
