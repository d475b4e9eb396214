// The player's view settings in a level: the camera's field of view, and the strength of the
// camera shake and of the head-shot slow motion, with 0 turning them off (reduced motion).
#include "combat/WeaponHook.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "hud/CameraShake.h"
#include "hud/PlayerCanvas.h"
#include "tests/flow/FlowScenario.h"
#include "tests/flow/SaveTestFiles.h"

namespace hb::test {
namespace {

constexpr double kFrame = 1.0 / 31.0;

class ViewComfortTest : public FlowScenario {
protected:
    void StartLevel(const std::string& settings) {
        std::filesystem::remove(folder_ / "Settings.json");
        if (!settings.empty()) WriteBytes(folder_ / "Settings.json", settings);
        Start(LevelFixture());
        Run(0.1);
    }
    CameraShake& shake() { return *Object("Player/Hud").GetComponent<PlayerCanvas>()->uiShake; }
    // The time scale in each of the frames after a head shot.
    std::vector<float> TimeScaleAfterAHeadShot(int frames) {
        std::vector<float> curve;
        WeaponHook::OnHeadShot().Invoke();
        for (int i = 0; i < frames; ++i) {
            Run(kFrame);
            curve.push_back(Time::timeScale());
        }
        return curve;
    }
};

TEST_F(ViewComfortTest, TheSlowMotionStrengthEasesTheHeadShotsRushAndStandstill) {
    struct Case {
        const char* settings;
        float rush;        // the time scale in the first frame
        float standstill;  // the lowest it falls to
    };
    const Case cases[] = {
        {"", 2.0f, 0.01f},
        {R"({"view": {"slowMotion": 0.5}})", 1.5f, 0.505f},
        {R"({"view": {"slowMotion": 0}})", 1.0f, 1.0f},
    };
    for (const Case& strength : cases) {
        SCOPED_TRACE(strength.settings);
        StartLevel(strength.settings);
        std::vector<float> curve = TimeScaleAfterAHeadShot(60);
        EXPECT_FLOAT_EQ(curve.front(), strength.rush);
        float lowest = *std::min_element(curve.begin(), curve.end());
        // The lowest frame already carries one frame of recovery.
        EXPECT_NEAR(lowest, strength.standstill, 3.0f * strength.rush / 31.0f + 1e-4f);
        EXPECT_EQ(curve.back(), 1.0f) << "it always ends at normal speed";
    }
}

TEST_F(ViewComfortTest, AShakeOfStrengthZeroLeavesTheViewStill) {
    for (const char* settings : {"", R"({"view": {"shake": 0}})"}) {
        SCOPED_TRACE(settings);
        StartLevel(settings);
        bool off = std::string(settings).find("shake") != std::string::npos;
        CameraShake& hudShake = shake();
        hudShake.ShakeCamera(3.0f, 1.0f);
        Run(kFrame);
        EXPECT_EQ(hudShake.isRunning, !off);
        EXPECT_EQ(hudShake.transform().localRotation() == Quat(1.0f, 0.0f, 0.0f, 0.0f), off);
    }
}

TEST_F(ViewComfortTest, TheChosenFieldOfViewReplacesTheCamerasOwnInPlay) {
    StartLevel("");
    Run(2.0);
    float own = Camera::main()->fieldOfView;
    StartLevel(R"({"view": {"fieldOfView": 90}})");
    Run(2.0);
    EXPECT_NEAR(Camera::main()->fieldOfView, 90.0f, 0.05f);
    EXPECT_GT(own, 0.0f);
    EXPECT_NE(own, 90.0f);
}

}  // namespace
}  // namespace hb::test
