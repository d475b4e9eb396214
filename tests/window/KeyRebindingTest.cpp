// The player's keys and look, read from the settings file at start-up and worked by the window's
// devices: SDL's own key and mouse events through the running game's input layer.
#include "engine/backend/sdl/SdlInputBackend.h"
#include "engine/input.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"
#include "tests/flow/SaveTestFiles.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestDataFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hb::test {
namespace {

// Each test calls Start with the text of a settings file, then sends hand-made SDL events and
// reads the actions through Input, as game code would. The helpers named after a device press one
// control, read one action and let go again, so a test can call them in a row without one check
// leaking into the next.
class KeyRebindingTest : public testing::Test {
protected:
    void SetUp() override {
        // A fresh folder keeps settings written by one test from being read by another.
        folder_ = UseFreshDataFolder("hb-keys");
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        // The game goes first, while the folder it works on is still there.
        runtime_.reset();
        ReleaseDataFolder(folder_);
        Log::SetConsoleEnabled(true);
    }

    // Starts the game on a data folder whose settings file holds `settings` (none when empty), in
    // the save fixture's bare scene or the shipped main menu.
    void Start(const std::string& settings, bool mainMenu = false) {
        // The file has to be in place before the runtime is made, because the settings are read at
        // start-up.
        if (!settings.empty()) WriteBytes(folder_ / "Settings.json", settings);
        Runtime::Options options;
        // The main menu needs the shipped assets, so the root keeps its default there.
        if (!mainMenu) options.assetsRoot = Fixture("save");
        runtime_ = std::make_unique<Runtime>(options);
        auto backend = std::make_unique<SdlInputBackend>(false);
        // The plain pointer has to be taken before the backend is moved into the input system,
        // which owns it from then on.
        devices_ = backend.get();
        runtime_->GetSystem<InputSystem>().SetBackend(std::move(backend));
        ASSERT_TRUE(runtime_->LoadSceneNow(mainMenu ? "MainMenu" : "Boot"));
        ASSERT_NE(DataHandler::Instance(), nullptr);
        runtime_->FixedRateFrame();
    }
    // Start has to come first, since it sets devices_.
    void Send(const SDL_Event& event) {
        SdlInputBackend::Screen screen{1280, 720, 1.0f, true};
        devices_->HandleEvent(event, screen, nullptr);
    }
    // Holds `key` for one frame: whether `button` was held in it.
    bool KeyHolds(SDL_Scancode key, const char* button) {
        // The action is read in the frame between press and release. The release then gets a frame
        // too, so nothing is still held when the caller goes on.
        Send(KeyEvent(key, true));
        runtime_->FixedRateFrame();
        bool held = Input::GetButton(button);
        Send(KeyEvent(key, false));
        runtime_->FixedRateFrame();
        return held;
    }
    // The same for a gamepad's button or trigger.
    bool PadHolds(SDL_GameControllerButton pad, const char* button) {
        Send(PadButtonEvent(pad, true));
        runtime_->FixedRateFrame();
        bool held = Input::GetButton(button);
        Send(PadButtonEvent(pad, false));
        runtime_->FixedRateFrame();
        return held;
    }
    bool TriggerHolds(SDL_GameControllerAxis trigger, const char* button) {
        // 32767 is the top of SDL's axis range, a trigger pulled all the way; 0 is a trigger at
        // rest.
        Send(PadAxisEvent(trigger, 32767));
        runtime_->FixedRateFrame();
        bool held = Input::GetButton(button);
        Send(PadAxisEvent(trigger, 0));
        runtime_->FixedRateFrame();
        return held;
    }
    // Gives the axis itself, not a yes or no: 1 for forward, -1 for back, 0 for a key that drives
    // neither.
    float ForwardWhileHeld(SDL_Scancode key) {
        Send(KeyEvent(key, true));
        runtime_->FixedRateFrame();
        float vertical = Input::GetAxisRaw("Vertical");
        Send(KeyEvent(key, false));
        runtime_->FixedRateFrame();
        return vertical;
    }

    std::filesystem::path folder_;
    CapturingLogSink log_;
    std::unique_ptr<Runtime> runtime_;
    // Owned by the runtime's input system, so it is valid only while runtime_ lives; a new Start
    // points it at the new backend.
    SdlInputBackend* devices_ = nullptr;
};

TEST_F(KeyRebindingTest, AReboundKeyDrivesTheActionAndTheOldKeysNoLonger) {
    Start(R"({"keys": {"Jump": ["Space"], "+Vertical": ["I"]}})");
    EXPECT_TRUE(KeyHolds(SDL_SCANCODE_SPACE, "Jump"));
    EXPECT_FALSE(KeyHolds(SDL_SCANCODE_C, "Jump"));
    EXPECT_FALSE(KeyHolds(SDL_SCANCODE_LCTRL, "Jump"));
    EXPECT_EQ(ForwardWhileHeld(SDL_SCANCODE_I), 1.0f);
    EXPECT_EQ(ForwardWhileHeld(SDL_SCANCODE_W), 0.0f);
    EXPECT_EQ(ForwardWhileHeld(SDL_SCANCODE_S), -1.0f) << "actions not rebound keep their keys";
    EXPECT_TRUE(KeyHolds(SDL_SCANCODE_LSHIFT, "Fire3"));
}

// The keys screen of the shipped menu: a click on the crouch button, then the new key.
TEST_F(KeyRebindingTest, TheKeysScreenBindsTheNextKeyPressedAndEscapeKeepsTheOldOne) {
    Start("", true);
    // The screens are switched by hand in place of clicking through the menu.
    runtime_->scene().Find("MainMenu/Home")->SetActive(false);
    runtime_->scene().Find("MainMenu/Keys")->SetActive(true);
    runtime_->FixedRateFrame();
    Text& crouch = *runtime_->scene().Find("MainMenu/Keys/KeyCrouch/Label")->GetComponent<Text>();
    // The screen's crouch button stands for the action named Jump, which has two keys by default.
    EXPECT_EQ(crouch.text, "C, Left Ctrl");

    runtime_->scene().Find("MainMenu/Keys/KeyCrouch")->GetComponent<Button>()->Press();
    // The prompt is there as soon as Press returns, before a frame has run.
    EXPECT_EQ(crouch.text, "Press a key...");
    runtime_->FixedRateFrame();
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    runtime_->FixedRateFrame();
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, false));
    EXPECT_EQ(crouch.text, "C, Left Ctrl") << "Escape gives up waiting";

    runtime_->scene().Find("MainMenu/Keys/KeyCrouch")->GetComponent<Button>()->Press();
    runtime_->FixedRateFrame();
    Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    runtime_->FixedRateFrame();
    Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    runtime_->FixedRateFrame();
    EXPECT_EQ(crouch.text, "Space");
    // Checked while the keys screen is still open: the binding does not wait for it to close.
    EXPECT_TRUE(KeyHolds(SDL_SCANCODE_SPACE, "Jump")) << "works at once";
    EXPECT_FALSE(KeyHolds(SDL_SCANCODE_C, "Jump"));

    // Giving Space to fire as well does not take it away from crouch; both keep it and both labels
    // get the mark.
    runtime_->scene().Find("MainMenu/Keys/KeyFire")->GetComponent<Button>()->Press();
    runtime_->FixedRateFrame();
    Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    runtime_->FixedRateFrame();
    Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    EXPECT_EQ(crouch.text, "! Space") << "one key for crouch and fire is marked on both";
    EXPECT_EQ(runtime_->scene().Find("MainMenu/Keys/KeyFire/Label")->GetComponent<Text>()->text, "! Space");

    // The file is read only after the screen has been hidden.
    runtime_->scene().Find("MainMenu/Keys")->SetActive(false);
    nlohmann::json written = nlohmann::json::parse(ReadBytes(folder_ / "Settings.json"));
    // Only the two actions that were rebound are written, not the defaults of the others, and the
    // attempt given up with Escape has left no trace.
    EXPECT_EQ(written["keys"], (nlohmann::json{{"Fire1", {"Space"}}, {"Jump", {"Space"}}}));
}

TEST_F(KeyRebindingTest, AReboundGamepadButtonDrivesTheActionAndTheOldOneNoLonger) {
    // Triggers are bound by name just like buttons, although SDL reports them as axes.
    Start(R"({"pad": {"Jump": ["y"], "Fire1": ["rightshoulder"], "E": ["lefttrigger"]}})");
    EXPECT_TRUE(PadHolds(SDL_CONTROLLER_BUTTON_Y, "Jump"));
    EXPECT_FALSE(PadHolds(SDL_CONTROLLER_BUTTON_B, "Jump"));
    EXPECT_TRUE(PadHolds(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Fire1"));
    EXPECT_FALSE(TriggerHolds(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Fire1"));
    EXPECT_TRUE(TriggerHolds(SDL_CONTROLLER_AXIS_TRIGGERLEFT, "E"));
    EXPECT_TRUE(TriggerHolds(SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Fire2")) << "aim keeps its trigger: a conflict";
    // A is the default of both Submit and E. Rebinding E takes it from E alone.
    EXPECT_TRUE(PadHolds(SDL_CONTROLLER_BUTTON_A, "Submit")) << "A still confirms in menus";
    EXPECT_FALSE(PadHolds(SDL_CONTROLLER_BUTTON_A, "E"));
    EXPECT_TRUE(PadHolds(SDL_CONTROLLER_BUTTON_START, "Escape"));
    EXPECT_TRUE(PadHolds(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Fire3")) << "actions not rebound keep their buttons";
    // Y and the right shoulder also still step to the next weapon.
    auto conflicts = DataHandler::Instance()->settings.pad.Conflicts();
    // Each conflict here is between a rebound action and one still on its defaults. The checks go
    // by position, so they also fix the order: the keys come alphabetically, the actions do not,
    // as Fire2 stands before E.
    ASSERT_EQ(conflicts.size(), 3u);
    EXPECT_EQ(conflicts[0].key, "lefttrigger");
    EXPECT_EQ(conflicts[0].actions, (std::vector<std::string>{"Fire2", "E"}));
    EXPECT_EQ(conflicts[1].key, "rightshoulder");
    EXPECT_EQ(conflicts[1].actions, (std::vector<std::string>{"Fire1", "Mouse ScrollWheel"}));
    EXPECT_EQ(conflicts[2].key, "y");
    EXPECT_EQ(conflicts[2].actions, (std::vector<std::string>{"Jump", "Mouse ScrollWheel"}));
}

// The gamepad screen of the shipped menu: a press on the crouch button, then the new button;
// Start gives up waiting; Reset controls on the settings screen brings the defaults back.
TEST_F(KeyRebindingTest, TheGamepadScreenBindsTheNextButtonAndResetBringsTheDefaultsBack) {
    Start("", true);
    runtime_->scene().Find("MainMenu/Home")->SetActive(false);
    runtime_->scene().Find("MainMenu/Gamepad")->SetActive(true);
    runtime_->FixedRateFrame();
    Text& crouch = *runtime_->scene().Find("MainMenu/Gamepad/PadCrouch/Label")->GetComponent<Text>();
    EXPECT_EQ(crouch.text, "b");

    runtime_->scene().Find("MainMenu/Gamepad/PadCrouch")->GetComponent<Button>()->Press();
    EXPECT_EQ(crouch.text, "Press a button...");
    runtime_->FixedRateFrame();
    // On this screen Start is the way out of waiting, as Escape is on the keys screen, so this
    // press is not taken as the new button.
    Send(PadButtonEvent(SDL_CONTROLLER_BUTTON_START, true));
    runtime_->FixedRateFrame();
    Send(PadButtonEvent(SDL_CONTROLLER_BUTTON_START, false));
    EXPECT_EQ(crouch.text, "b") << "Start gives up waiting";

    runtime_->scene().Find("MainMenu/Gamepad/PadCrouch")->GetComponent<Button>()->Press();
    runtime_->FixedRateFrame();
    // X already belongs to reload. Binding it to crouch leaves reload as it was, yet reload's
    // label must change too, though nobody touched it.
    Send(PadButtonEvent(SDL_CONTROLLER_BUTTON_X, true));
    runtime_->FixedRateFrame();
    Send(PadButtonEvent(SDL_CONTROLLER_BUTTON_X, false));
    runtime_->FixedRateFrame();
    EXPECT_EQ(crouch.text, "! x") << "reload's button too: marked on both";
    EXPECT_EQ(runtime_->scene().Find("MainMenu/Gamepad/PadReload/Label")->GetComponent<Text>()->text, "! x");
    EXPECT_TRUE(PadHolds(SDL_CONTROLLER_BUTTON_X, "Jump")) << "works at once";
    EXPECT_FALSE(PadHolds(SDL_CONTROLLER_BUTTON_B, "Jump"));

    runtime_->scene().Find("MainMenu/Gamepad")->SetActive(false);
    nlohmann::json written = nlohmann::json::parse(ReadBytes(folder_ / "Settings.json"));
    // Reload has the same button but was not rebound, so only Jump is written. Keys and gamepad
    // are stored apart, and with no key changed there is no "keys" entry at all.
    EXPECT_EQ(written["pad"], (nlohmann::json{{"Jump", {"x"}}}));
    EXPECT_FALSE(written.contains("keys"));

    runtime_->scene().Find("MainMenu/Settings")->SetActive(true);
    runtime_->FixedRateFrame();
    // The settings screen names the actions as the menu does, so Jump appears as Crouch.
    EXPECT_EQ(runtime_->scene().Find("MainMenu/Settings/Conflicts")->GetComponent<Text>()->text,
              "Gamepad x works Crouch, Reload");
    // The reset must reach the running game, not just the file: B works crouch again, X no longer
    // does, and the conflict line empties.
    runtime_->scene().Find("MainMenu/Settings/ResetControls")->GetComponent<Button>()->Press();
    runtime_->FixedRateFrame();
    EXPECT_TRUE(PadHolds(SDL_CONTROLLER_BUTTON_B, "Jump"));
    EXPECT_FALSE(PadHolds(SDL_CONTROLLER_BUTTON_X, "Jump"));
    EXPECT_EQ(runtime_->scene().Find("MainMenu/Settings/Conflicts")->GetComponent<Text>()->text, "");
}

TEST_F(KeyRebindingTest, WithoutASettingsFileTheDefaultKeysWork) {
    // An empty string writes no file, so what works here comes from the game's own defaults.
    Start("");
    EXPECT_TRUE(KeyHolds(SDL_SCANCODE_C, "Jump"));
    EXPECT_TRUE(KeyHolds(SDL_SCANCODE_LCTRL, "Jump"));
    EXPECT_FALSE(KeyHolds(SDL_SCANCODE_SPACE, "Jump"));
    EXPECT_EQ(ForwardWhileHeld(SDL_SCANCODE_W), 1.0f);
}

// A key bound to two actions drives both: the settings screen shows it as a conflict.
TEST_F(KeyRebindingTest, AKeyOfTwoActionsDrivesBoth) {
    Start(R"({"keys": {"Fire1": ["F"], "Fire2": ["F"]}})");
    // The key is sent directly, without KeyHolds, because both actions have to be read in the same
    // frame.
    Send(KeyEvent(SDL_SCANCODE_F, true));
    runtime_->FixedRateFrame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire2"));
    auto conflicts = DataHandler::Instance()->settings.keys.Conflicts();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].key, "F");
    EXPECT_EQ(conflicts[0].actions, (std::vector<std::string>{"Fire1", "Fire2"}));
}

// A name that is no key is reported and left out; the rest of the bindings hold.
TEST_F(KeyRebindingTest, ANameThatIsNoKeyIsReportedAndLeftOut) {
    Start(R"({"keys": {"Jump": ["Nonsense", "Space"]}})");
    // The message names both the bad key and its action. Space stands after the bad name in the
    // same list and still works, so one bad entry does not cost the action its other keys.
    EXPECT_TRUE(log_.ContainsError("Key bindings: \"Nonsense\" of Jump is no key; it is left out"));
    EXPECT_TRUE(KeyHolds(SDL_SCANCODE_SPACE, "Jump"));
}

// Rebinding while a key is held lets go of what it drove, so no action stays stuck on.
TEST_F(KeyRebindingTest, RebindingWhileAKeyIsHeldReleasesItsOldAction) {
    Start("");
    Send(KeyEvent(SDL_SCANCODE_C, true));
    runtime_->FixedRateFrame();
    ASSERT_TRUE(Input::GetButton("Jump"));
    // Starts with the default bindings, of which only Jump is then changed; the gamepad and the
    // look are passed as defaults too, since SetControls takes all three together.
    KeyBindings keys;
    keys.Rebind("Jump", {"Space"});
    runtime_->GetSystem<InputSystem>().SetControls(keys, KeyBindings(KeyBindings::Device::Gamepad), LookSettings());
    runtime_->FixedRateFrame();
    EXPECT_FALSE(Input::GetButton("Jump"));
    // C is still down at this point, yet the game sees an ordinary release, so code that waits for
    // the button to come up is not left waiting.
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    // The real release comes after the key has lost its action and must not stir Jump again.
    Send(KeyEvent(SDL_SCANCODE_C, false));
    runtime_->FixedRateFrame();
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(KeyRebindingTest, LookSensitivityScalesTheMouseAndInvertedLookTurnsItsUpDown) {
    struct Case {
        const char* settings;
        // Expected axis values in degrees. SDL counts y downwards while the axis counts up as
        // positive, so 10 pixels down give -1. In the last case 0.5 halves both values and the
        // inversion turns -0.5 into 0.5; the stick's factor of 3 has no effect on the mouse.
        float x;
        float y;
    };
    // 10 pixels right and 10 down is 1 degree right and 1 down as the game comes.
    const Case cases[] = {
        {"", 1.0f, -1.0f},
        {R"({"look": {"mouse": 2.5}})", 2.5f, -2.5f},
        {R"({"look": {"inverted": true}})", 1.0f, 1.0f},
        {R"({"look": {"mouse": 0.5, "stick": 3, "inverted": true}})", 0.5f, 0.5f},
    };
    for (const Case& look : cases) {
        SCOPED_TRACE(look.settings);
        runtime_.reset();
        // Start writes nothing for an empty string, so a file left by another case would be read
        // in its place. The game is shut down before its file is removed.
        std::filesystem::remove(folder_ / "Settings.json");
        Start(look.settings);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.xrel = 10;
        motion.motion.yrel = 10;
        Send(motion);
        // Both axes are read right after the one frame that takes in the motion.
        runtime_->FixedRateFrame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), look.x);
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), look.y);
    }
}

}  // namespace
}  // namespace hb::test
