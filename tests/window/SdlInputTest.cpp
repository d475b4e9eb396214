/*
 * Feeds hand-made SDL events to the input backend inside a running game and checks what the game
 * reads back through Input. Each test calls Start first, which installs the backend and loads a
 * scene, then alternates Send, which hands one event to the backend, with Frame, after which the
 * axes, buttons and keys are read. The fixture covers keyboard and mouse as well as the phone's
 * touch controls, and uses the scene's own objects to see whether clicks reach the interface and
 * movement reaches the player.
 */
#include "engine/backend/sdl/SdlInputBackend.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// The default point (100, 100) serves tests that care only about the button; a click meant for the
// interface passes its own window coordinates.
SDL_Event MouseButton(Uint8 button, bool down, int x = 100, int y = 100) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Only the relative motion is filled in, in SDL's direction: positive dy is down the screen.
SDL_Event MouseMotion(int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

// SDL gives finger positions as fractions of the window from the top-left, not pixels, so callers
// divide pixel distances by 1280 and 720. The id ties a finger's down, motion and up events
// together.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Devices fed with SDL's own events, as the window's event loop hands them on, in a running game.
class SdlInputTest : public ::testing::Test {
protected:
    // Must run before Send, because devices is null until here. The runtime takes ownership of the
    // backend, and the raw pointer is kept so that the test can go on feeding it.
    void Start(const char* fixture, bool phone) {
        Log::SetConsoleEnabled(false);
        auto backend = std::make_unique<SdlInputBackend>(phone);
        devices = backend.get();
        runtime.GetSystem<InputSystem>().SetBackend(std::move(backend));
        ASSERT_TRUE(runtime.LoadSceneNow(Fixture(fixture).string()));
        // One frame runs before the first event, so a test's own first Frame is not the scene's
        // first.
        runtime.FixedRateFrame();
        devices->SetTouchControlsShown(phone);
        // The layout gives the touch controls their places for this screen, so a test can aim a
        // finger at a control's centre.
        devices->touchControls().EnsureLayout(screen.width, screen.height);
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }
    // The interface goes along with every event, so that a press on one of its controls can be
    // claimed there before the touch controls get it.
    void Send(const SDL_Event& event) { devices->HandleEvent(event, screen, &runtime.GetSystem<UISystem>()); }
    // Runs one frame and reports what the game's input layer read in it.
    void Frame() { runtime.FixedRateFrame(); }

    Runtime runtime;
    // Not owned; valid for as long as the runtime keeps the backend.
    SdlInputBackend* devices = nullptr;
    SdlInputBackend::Screen screen{1280, 720, 1.0f, false};
};

TEST_F(SdlInputTest, KeysMoveTheirAxesSmoothlyWhileTheRawAxisJumps) {
    Start("ui/Menu.json", false);
    Send(KeyEvent(SDL_SCANCODE_W, true));
    Send(KeyEvent(SDL_SCANCODE_A, true));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_LT(Input::GetAxis("Vertical"), 0.2f) << "one frame of smoothing";
    for (int i = 0; i < 25; ++i) Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "a third of a second to full";
    // W goes up and S goes down between the same two frames, so the raw axis swings from 1 to -1
    // with no frame at rest.
    Send(KeyEvent(SDL_SCANCODE_W, false));
    Send(KeyEvent(SDL_SCANCODE_S, true));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_LT(Input::GetAxis("Vertical"), 0.0f) << "reversing passes through zero at once";
}

TEST_F(SdlInputTest, ButtonsAndKeysReadHeldPressedAndReleasedByFrame) {
    Start("ui/Menu.json", false);
    Send(MouseButton(SDL_BUTTON_RIGHT, true));
    Send(KeyEvent(SDL_SCANCODE_E, true));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_FALSE(Input::GetButtonDown("Fire2"));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
    Send(MouseButton(SDL_BUTTON_RIGHT, false));
    Send(KeyEvent(SDL_SCANCODE_LSHIFT, true));
    // Down and up arrive before one frame, so no frame ever sees the key held; both edges must
    // still be reported, and held must read false.
    Send(KeyEvent(SDL_SCANCODE_LSHIFT, false));
    Send(KeyEvent(SDL_SCANCODE_C, true));
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Fire2"));
    EXPECT_FALSE(Input::GetButton("Fire2"));
    EXPECT_TRUE(Input::GetButtonDown("Fire3")) << "a tap between frames is pressed and released";
    EXPECT_TRUE(Input::GetButtonUp("Fire3"));
    EXPECT_FALSE(Input::GetButton("Fire3"));
    EXPECT_TRUE(Input::GetButtonDown("Jump")) << "the crouch key";
}

TEST_F(SdlInputTest, TheMouseLooksAndTheWheelSwitches) {
    Start("ui/Menu.json", false);
    Send(MouseMotion(30, -10));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    Send(wheel);
    Frame();
    // A tenth of the pixels moved: 30 gives 3.0. The vertical axis is also flipped, so -10, which
    // is up in SDL, reads as +1.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    // Motion and wheel are per-frame amounts, so a frame without new events must read zero.
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(SdlInputTest, AMouseClickOnAButtonClicksItOnce) {
    Start("ui/Menu.json", false);
    // The Play button's middle, in window coordinates from the top-left.
    Send(MouseButton(SDL_BUTTON_LEFT, true, 640, 720 - 440));
    Frame();
    Send(MouseButton(SDL_BUTTON_LEFT, false, 640, 720 - 440));
    Frame();
    // A further frame with nothing sent would show a click that repeats.
    Frame();
    EXPECT_EQ(runtime.scene().Find("Counter")->GetComponent<Probe>()->hits, 1);
}

TEST_F(SdlInputTest, TouchControlsWorkTheStickTheDragAreaAndTheButtons) {
    Start("ui/Menu.json", true);
    const auto& controls = devices->touchControls().controls();
    auto fire = std::find_if(controls.begin(), controls.end(), [](const auto& c) { return c.button == "Fire1"; });
    ASSERT_NE(fire, controls.end());
    Send(Finger(SDL_FINGERDOWN, 1, 0.15f, 0.8f));
    // From (192, 576) in pixels, the finger moves 50 right and 100 up; up is a smaller y, yet must
    // read as positive Vertical.
    Send(Finger(SDL_FINGERMOTION, 1, 0.15f + 50.0f / 1280.0f, 0.8f - 100.0f / 720.0f));
    Send(Finger(SDL_FINGERDOWN, 2, fire->center.x / 1280.0f, fire->center.y / 720.0f));
    Send(Finger(SDL_FINGERDOWN, 3, 0.7f, 0.3f));
    Send(Finger(SDL_FINGERMOTION, 3, 0.7f + 20.0f / 1280.0f, 0.3f));
    Frame();
    EXPECT_GT(Input::GetAxis("Vertical"), 0.7f) << "pushed up";
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.3f);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    // The drag of 20 pixels reads like mouse motion, at the same tenth: 2.0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    Send(Finger(SDL_FINGERUP, 1, 0.2f, 0.7f));
    Send(Finger(SDL_FINGERUP, 2, fire->center.x / 1280.0f, fire->center.y / 720.0f));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(runtime.scene().Find("Counter")->GetComponent<Probe>()->hits, 0);
}

TEST_F(SdlInputTest, AFingerOnAnInteractableControlGoesToTheInterfaceNotTheTouchControls) {
    Start("ui/Menu.json", true);
    // The same spot as in the mouse click test: half of 1280 is 640, and 1 - 440/720 of the height
    // is 280 from the top.
    Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 1.0f - 440.0f / 720.0f));
    Frame();
    Send(Finger(SDL_FINGERUP, 5, 0.5f, 1.0f - 440.0f / 720.0f));
    Frame();
    EXPECT_EQ(runtime.scene().Find("Counter")->GetComponent<Probe>()->hits, 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(SdlInputTest, TheKeyboardWalksThePlayerAndTheMouseTurnsTheCamera) {
    Start("render/House.json", false);
    GameObject* player = runtime.scene().Find("Player");
    GameObject* rig = runtime.scene().Find("CameraRig");
    Vec3 start = player->transform().position();
    Quat heading = rig->transform().rotation();
    Send(KeyEvent(SDL_SCANCODE_W, true));
    for (int i = 0; i < 45; ++i) Frame();
    EXPECT_GT(player->transform().position().z - start.z, 1.0f) << "forward is the camera's heading, +Z";
    Send(MouseMotion(200, 0));
    for (int i = 0; i < 5; ++i) Frame();
    // The dot product of two rotations is the cosine of half the angle between them, so below
    // 0.999 means a turn of more than about 5 degrees.
    EXPECT_LT(glm::dot(heading, rig->transform().rotation()), 0.999f) << "the rig turned";
}

}  // namespace
}  // namespace hb::test
