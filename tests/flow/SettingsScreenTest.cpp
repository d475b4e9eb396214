// The settings screen's view and control choices, worked as a player works them: clicks on its
// sliders and buttons, the choices applied at once and kept in the settings file, and what the
// second page's choices do in a level.
#include "controller/InputHandler.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "flow/SettingsFile.h"
#include "tests/flow/FlowScenario.h"
#include "tests/flow/SaveTestFiles.h"
#include "world/RadialBlur.h"

#include <nlohmann/json.hpp>

namespace hb::test {
namespace {

// Works the two settings pages with timed clicks and follows each choice to the places it must
// reach: the label or slider on the page, the live settings and systems, and the JSON file. Tests
// stop between two clicks to see a choice applied at once, run past Back to see it written, and
// some start again to see it restored. The last two tests go the other way: they write the file
// first and then start a level, since a start is when it is read. Each test begins with a save in
// place.
class SettingsScreenTest : public FlowScenario {
protected:
    void SetUp() override {
        FlowScenario::SetUp();
        WriteSave(Unlocked({0}));
    }
    std::string Label(const std::string& path) { return Object(path).GetComponent<Text>()->text; }
    nlohmann::json Written() { return nlohmann::json::parse(ReadBytes(SettingsFile::FilePath())); }
    // Looks the instance up at every call, so it shows the settings of the current start and not
    // those of an earlier one.
    const PlayerSettings& Held() { return DataHandler::Instance()->settings; }
};

TEST_F(SettingsScreenTest, TheSlidersAndTheInvertButtonChooseAndTheChoicesAreKept) {
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n"
                      "0.2 click \"MainMenu/Settings/InvertLook\"\n"
                      "0.3 click \"MainMenu/Settings/FieldOfView\"\n"
                      "0.4 click \"MainMenu/Settings/Shake\"\n"
                      "0.5 click \"MainMenu/Settings/Look\"\n"
                      "0.6 click \"MainMenu/Settings/Back\"\n");
    // Stops after the click on InvertLook at 0.2 s and before the next at 0.3 s, with the screen
    // still open.
    RunUntil(0.25);
    EXPECT_EQ(Label("MainMenu/Settings/InvertLook/Label"), "Invert look: ON");
    EXPECT_TRUE(Held().look.inverted) << "applied at once, not only when the screen closes";
    RunUntil(0.8);
    nlohmann::json written = Written();
    EXPECT_EQ(written["look"]["inverted"], true);
    // A click lands in the middle of a slider, so the value is (0.1 + 3) / 2 = 1.55.
    EXPECT_NEAR(written["look"]["mouse"].get<double>(), 1.55, 0.01) << "the middle of 0.1 to 3";
    EXPECT_NEAR(written["view"]["fieldOfView"].get<double>(), 70.0, 0.01);
    EXPECT_NEAR(written["view"]["shake"].get<double>(), 0.5, 0.01);
    EXPECT_FALSE(written["view"].contains("slowMotion")) << "never moved";

    // Only opens the screen this time, so what the labels and sliders show was read from the file.
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n");
    Run(0.2);
    EXPECT_EQ(Label("MainMenu/Settings/InvertLook/Label"), "Invert look: ON");
    EXPECT_NEAR(Object("MainMenu/Settings/FieldOfView").GetComponent<Slider>()->value, 70.0f, 0.01f);
    EXPECT_NEAR(Object("MainMenu/Settings/Look").GetComponent<Slider>()->value, 1.55f, 0.01f);
    EXPECT_EQ(Object("MainMenu/Settings/SlowMotion").GetComponent<Slider>()->value, 1.0f);
}

TEST_F(SettingsScreenTest, KeyConflictsAreShownAndResetControlsClearsThem) {
    // Fire1 and Fire2 share F, which makes the conflict, while Space works Jump alone. The look
    // section is there to show that the reset reaches more than the keys.
    WriteBytes(SettingsFile::FilePath(),
               R"({"keys": {"Fire1": ["F"], "Fire2": ["F"], "Jump": ["Space"]}, "look": {"mouse": 2, "inverted": true}})");
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n"
                      "0.3 click \"MainMenu/Settings/ResetControls\"\n"
                      "0.5 click \"MainMenu/Settings/Back\"\n");
    RunUntil(0.2);
    // The line gives the key first and then the actions by the names shown to the player: Fire for
    // Fire1 and Aim for Fire2.
    EXPECT_EQ(Label("MainMenu/Settings/Conflicts"), "F works Fire, Aim");
    EXPECT_EQ(Label("MainMenu/Settings/InvertLook/Label"), "Invert look: ON");
    // ResetControls was clicked at 0.3 s. It also takes the look settings back: the mouse
    // sensitivity from 2 to 1, and the inversion to off.
    RunUntil(0.4);
    EXPECT_EQ(Label("MainMenu/Settings/Conflicts"), "");
    EXPECT_EQ(Label("MainMenu/Settings/InvertLook/Label"), "Invert look: OFF");
    EXPECT_EQ(Object("MainMenu/Settings/Look").GetComponent<Slider>()->value, 1.0f);
    EXPECT_TRUE(Held().keys.rebound().empty());
    RunUntil(0.6);
    // With each choice back at its default no section is written, so the file is still there but
    // holds an empty object.
    EXPECT_EQ(Written(), nlohmann::json::object()) << "nothing left but the game's own";
}

constexpr const char* kPage = "MainMenu/MoreSettings";

TEST_F(SettingsScreenTest, ThePageChoosesAppliesAtOnceAndKeepsItsChoices) {
    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n"
                      "0.2 click \"MainMenu/Settings/More\"\n"
                      "0.3 click \"MainMenu/MoreSettings/UiScale\"\n"
                      "0.3 click \"MainMenu/MoreSettings/TouchOpacity\"\n"
                      "0.4 click \"MainMenu/MoreSettings/CrouchMode\"\n"
                      "0.4 click \"MainMenu/MoreSettings/AimMode\"\n"
                      "0.5 click \"MainMenu/MoreSettings/RadialBlur\"\n"
                      "0.6 click \"MainMenu/MoreSettings/Back\"\n");
    RunUntil(0.25);
    ASSERT_TRUE(Shown(kPage));
    // Read before any button of this page is clicked: no mode has been chosen, yet the label names
    // the one in force and not a neutral word.
    EXPECT_EQ(Label("MainMenu/MoreSettings/CrouchMode/Label"), "Crouch: toggle") << "the game's own on a desktop";
    EXPECT_EQ(Label("MainMenu/MoreSettings/AimMode/Label"), "Aim: hold");
    EXPECT_EQ(Label("MainMenu/MoreSettings/SprintMode/Label"), "Sprint: hold");
    EXPECT_EQ(Label("MainMenu/MoreSettings/RadialBlur/Label"), "Radial blur: ON");
    RunUntil(0.35);
    // The slider runs from 0.75 to 1.5, and its middle is 2.25 / 2 = 1.125.
    EXPECT_NEAR(runtime().GetSystem<UISystem>().uiScale, 1.125f, 0.01f) << "the middle of 75 % to 150 %, at once";
    EXPECT_NEAR(InputSystem::Find()->touchStyle.opacity, 0.6f, 0.01f);
    // The touch size was not moved and stays 1, so the product is 1.125 * 1 = 1.125.
    EXPECT_NEAR(InputSystem::Find()->touchStyle.scale, 1.125f, 0.01f) << "the UI scale times the touch size";
    RunUntil(0.55);
    // One click changes the mode that was in force to the other one: crouch from toggle to hold,
    // and aim from hold to toggle.
    EXPECT_EQ(Label("MainMenu/MoreSettings/CrouchMode/Label"), "Crouch: hold");
    EXPECT_EQ(Label("MainMenu/MoreSettings/AimMode/Label"), "Aim: toggle");
    EXPECT_EQ(Label("MainMenu/MoreSettings/RadialBlur/Label"), "Radial blur: OFF");
    RunUntil(0.7);
    EXPECT_TRUE(Shown("MainMenu/Settings"));
    nlohmann::json written = Written();
    EXPECT_NEAR(written["view"]["uiScale"].get<double>(), 1.125, 0.01);
    EXPECT_EQ(written["view"]["radialBlur"], false);
    EXPECT_NEAR(written["touch"]["opacity"].get<double>(), 0.6, 0.01);
    EXPECT_FALSE(written["touch"].contains("size")) << "never moved";
    // Compares the whole section, so it also shows that sprint, which was not clicked, has no
    // entry.
    EXPECT_EQ(written["press"], (nlohmann::json{{"crouch", "hold"}, {"aim", "toggle"}}));

    Start("MainMenu", "0.1 click \"MainMenu/Home/Settings\"\n0.2 click \"MainMenu/Settings/More\"\n");
    // No frames are run between Start and this check, so the saved scale must be in place by the
    // time Start returns.
    EXPECT_NEAR(runtime().GetSystem<UISystem>().uiScale, 1.125f, 0.01f) << "applied at start";
    RunUntil(0.3);
    EXPECT_NEAR(Object("MainMenu/MoreSettings/UiScale").GetComponent<Slider>()->value, 1.125f, 0.01f);
    EXPECT_EQ(Object("MainMenu/MoreSettings/TouchSize").GetComponent<Slider>()->value, 1.0f);
    EXPECT_EQ(Label("MainMenu/MoreSettings/CrouchMode/Label"), "Crouch: hold");
    EXPECT_EQ(Label("MainMenu/MoreSettings/RadialBlur/Label"), "Radial blur: OFF");
}

// In a level: the button is pressed at 1 s and let go at 1.5 s; what the player does at 1.3 s and
// at 2 s.
TEST_F(SettingsScreenTest, CrouchAimAndSprintPressAsChosen) {
    struct Case {
        const char* what;
        const char* settings;
        Platform platform;
        const char* button;
        // A pointer to a data member, so one loop can read a different flag of the handler for
        // each case.
        bool InputHandler::*input;
        bool whileHeld;
        bool afterRelease;
    };
    // The flag is on while the button is held in every case; only its state after the release
    // tells the modes apart. A toggled flag stays on, and a held one falls with the button. With
    // nothing chosen the platform decides: crouch toggles and aim is held on a desktop, while
    // sprint toggles on a phone.
    const Case cases[] = {
        {"crouch toggles as the game comes", "{}", Platform::Desktop, "Jump", &InputHandler::crouchInput, true, true},
        {"crouch held", R"({"press": {"crouch": "hold"}})", Platform::Desktop, "Jump", &InputHandler::crouchInput, true,
         false},
        {"aim held as a desktop comes", "{}", Platform::Desktop, "Fire2", &InputHandler::aimInput, true, false},
        {"aim toggled on a desktop", R"({"press": {"aim": "toggle"}})", Platform::Desktop, "Fire2",
         &InputHandler::aimInput, true, true},
        {"sprint toggles as a phone comes", "{}", Platform::Phone, "Fire3", &InputHandler::sprintInput, true, true},
        {"sprint held on a phone", R"({"press": {"sprint": "hold"}})", Platform::Phone, "Fire3",
         &InputHandler::sprintInput, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Replaces the file of the case before, so a case with an empty object really starts
        // without choices.
        WriteBytes(SettingsFile::FilePath(), test.settings);
        Start(LevelFixture(), std::string("1.0 press ") + test.button + "\n1.5 release " + test.button + "\n",
              test.platform);
        // Looked up again after each Start, since the handler belongs to the level just started.
        auto* handler = FindObjectOfType<InputHandler>();
        ASSERT_NE(handler, nullptr);
        RunUntil(0.9);
        // The handler must be ready before the press at 1.0 s; otherwise the flag could be off
        // merely because nothing was handled yet.
        ASSERT_TRUE(handler->isInit);
        EXPECT_FALSE(handler->*test.input);
        RunUntil(1.3);
        EXPECT_EQ(handler->*test.input, test.whileHeld);
        RunUntil(2.0);
        EXPECT_EQ(handler->*test.input, test.afterRelease);
    }
}

// The thief vision's blur still runs its course (the world is the same either way), but is drawn only
// for a player who keeps it on.
TEST_F(SettingsScreenTest, TheRadialBlurDrawsOnlyWhenKeptOn) {
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept on" : "turned off");
        WriteBytes(SettingsFile::FilePath(), kept ? "{}" : R"({"view": {"radialBlur": false}})");
        Start(LevelFixture());
        Run(0.2);
        auto* blur = FindObjectOfType<RadialBlur>();
        ASSERT_NE(blur, nullptr);
        // Sets the amount directly instead of going through the thief vision. No frame runs before
        // the check, so nothing can change it in between.
        blur->blurAMount = 0.2f;
        EXPECT_EQ(blur->active(), kept);
        // An amount of 0 leaves nothing to draw, so the blur is inactive even for a player who
        // keeps it on.
        blur->blurAMount = 0.0f;
        EXPECT_FALSE(blur->active());
    }
}

}  // namespace
}  // namespace hb::test
