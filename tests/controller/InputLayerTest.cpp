/*
 * Tests the input layer beneath the controller: when scripted events become visible to the static
 * Input queries, what those answer with no game running, and what Cursor and Screen requests leave
 * behind. A small component records the answers from its Update, so the timing is checked as game
 * code would see it. Most cases build a bare Runtime from a script and need no scene file. The
 * last test covers rays from the main camera through screen points.
 */
#include "engine/data/TypeBuilder.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"
#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

#include <vector>

namespace hb::test {
namespace {


struct FrameInput {
    bool held, pressed, released, key;
    float axis;
};

// What every frame of a run at 10 frames a second sees, asked from a component's Update.
class Recorder : public Component {
    HB_TYPE(Recorder, Component)
public:
    std::vector<FrameInput> frames;
    void Update() override {
        // The values fill FrameInput by position. Four of them are bools, so swapping two would
        // still compile and quietly mix up the records.
        frames.push_back({Input::GetButton("Fire1"), Input::GetButtonDown("Fire1"), Input::GetButtonUp("Fire1"),
                          Input::GetKeyDown(KeyCode::E), Input::GetAxisRaw("Vertical")});
    }
};
HB_REGISTER(Recorder);

TEST(InputLayerTest, EventsTakeEffectInTheFirstFrameStartingAtOrAfterTheirTime) {
    // At 10 frames a second an event at 0.2 s belongs to frame 2, and one at 0.25 s waits for
    // frame 3, the first to start after it. The key is down for that frame alone, while the axis
    // keeps 0.5 to the end.
    Runtime runtime(ScriptedOptions(
        "0.2 press Fire1\n"
        "0.2 axis Vertical 0.5\n"
        "0.25 key E\n"
        "0.5 release Fire1\n"
        "0.7 press Fire1\n"
        "0.7 release Fire1\n"));
    Application::SetTargetFrameRate(10);
    auto& recorder = *runtime.scene().CreateObject("Recorder").AddComponent<Recorder>();
    runtime.RunFor(1.0);
    const auto& f = recorder.frames;
    // The checks below index up to frame 9, so a wrong count has to end the test here.
    ASSERT_EQ(f.size(), 10u);
    // Frame i starts at i / 10 s.
    EXPECT_FALSE(f[1].held);
    EXPECT_TRUE(f[2].held && f[2].pressed);
    EXPECT_TRUE(f[3].held && !f[3].pressed);
    EXPECT_FLOAT_EQ(f[1].axis, 0.0f);
    EXPECT_FLOAT_EQ(f[2].axis, 0.5f);
    EXPECT_FLOAT_EQ(f[9].axis, 0.5f);
    EXPECT_TRUE(f[3].key);
    EXPECT_FALSE(f[2].key || f[4].key);
    EXPECT_TRUE(f[5].released && !f[5].held);
    EXPECT_FALSE(f[6].released);
    // A press and a release in one frame: both seen, the button not held.
    EXPECT_TRUE(f[7].pressed && f[7].released && !f[7].held);
}

TEST(InputLayerTest, ASecondOfFramesLandsOnTheEventAtOneSecond) {
    Runtime runtime(ScriptedOptions("1.0 press Fire1\n"));
    auto& recorder = *runtime.scene().CreateObject("Recorder").AddComponent<Recorder>();
    // No rate is set, so this counts on a new Runtime running at 60 frames a second. Frame 60 has
    // to start at 1.0 s; if summed rounding errors left it slightly early, the press would slip to
    // frame 61, which is not run.
    runtime.RunFor(61.0 / 60.0);
    ASSERT_EQ(recorder.frames.size(), 61u);
    EXPECT_FALSE(recorder.frames[59].pressed);
    EXPECT_TRUE(recorder.frames[60].pressed);
}

TEST(InputLayerTest, QueriesBeforeTheFirstFrameSeeTheFirstFramesInput) {
    Runtime runtime(ScriptedOptions("0 press Fire1\n"));
    // Asking before any frame has run already gives the events of time 0, and asking does not use
    // up the press: the first frame reports it again.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    auto& recorder = *runtime.scene().CreateObject("Recorder").AddComponent<Recorder>();
    runtime.FixedRateFrame();
    EXPECT_TRUE(recorder.frames[0].pressed);
}

TEST(InputLayerTest, UnknownKeysAreRejectedWithTheLine) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse("0 key E\n1 key Q\n", "input.txt", error));
    // Lines are counted from 1, so the bad key on the second line is reported as 2, after the name
    // handed to Parse.
    EXPECT_EQ(error, "input.txt:2: unknown key \"Q\" (expected E, R or Escape)");
}

TEST(InputLayerTest, OutsideARunningGameNothingIsPressed) {
    // No Runtime exists in this test. The queries must still answer, with nothing pressed, a zero
    // axis and a visible pointer.
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Cursor::visible());
}

TEST(InputLayerTest, PointerStateAndTheScreenRequestAreKeptForTheWindow) {
    Runtime runtime(ScriptedOptions(""));
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    Input::SetScreenResolution(1024, 600, true);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    ASSERT_TRUE(Input::screenResolutionRequest());
    EXPECT_EQ(Input::screenResolutionRequest()->width, 1024);
    // The call gives no refresh rate, and the stored request shows that as 0.
    EXPECT_EQ(Input::screenResolutionRequest()->refreshRate, 0);
}

TEST(InputLayerTest, TheScreenCentreRayRunsAlongTheMainCamerasView) {
    Runtime runtime(ScriptedOptions(""));
    GameObject& object = runtime.scene().CreateObject("Main");
    object.SetTag(Camera::kMainCameraTag);
    object.transform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    // The camera is moved and turned by 90 degrees, so a ray that ignored its transform would fail
    // both checks.
    object.transform().SetRotation(Rotation::Euler(0.0f, 90.0f, 0.0f));
    auto& camera = *object.AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), &camera);
    CameraRay centre = camera.ScreenPointToRay(Vec3(Screen::width() / 2, Screen::height() / 2, 0.0f));
    EXPECT_NEAR(glm::dot(centre.direction, object.transform().forward()), 1.0f, 1e-5f);
    // The ray starts on the near plane, not at the camera itself.
    EXPECT_NEAR(glm::distance(centre.origin, Vec3(1.0f, 2.0f, 3.0f)), camera.nearClipPlane, 1e-4f);
    // The top edge of the screen is half the field of view above the view axis.
    CameraRay top = camera.ScreenPointToRay(Vec3(Screen::width() / 2, Screen::height(), 0.0f));
    EXPECT_NEAR(Vector::Angle(top.direction, centre.direction), camera.fieldOfView / 2.0f, 1e-3f);
    // Switching the object off is enough for it to stop being the main camera; neither the tag nor
    // the component is removed.
    object.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace hb::test
