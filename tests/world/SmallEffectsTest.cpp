/*
 * Checks small scene components by running a headless runtime frame by frame and reading what they
 * leave on cameras, transforms and renderers. Effects that step on game time are sampled a little
 * after each step is due, so that rounding to whole frames does not matter. Listeners and settings
 * have to be in place before the frame or activation that uses them.
 */
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "tests/support/TestRuntime.h"
#include "world/DistanceCulling.h"
#include "world/ExtensionMethods.h"
#include "world/Material_Animator.h"
#include "world/Move.h"
#include "world/TimelineEvents.h"
#include "world/UVAnimator.h"

#include <gtest/gtest.h>

#include <memory>

namespace hb::test {

// An empty headless scene at 31 frames a second for the small components.
class SmallEffectsTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so neither the clock nor the objects carry
    // over.
    Runtime runtime{EngineFixtureOptions()};
    Scene& scene() { return runtime.scene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.FixedRateFrame();
    }
    // Runs until `seconds` of game time have passed since the start.
    void RunUntil(double seconds) {
        while (runtime.clock().time + 1e-6 < seconds) runtime.FixedRateFrame();
    }
};

TEST(DistanceCullingTest, SetsItsLayersAndAsksForThePhoneScreenOnlyWithIndexZero) {
    for (int resIndex : {0, 1}) {
        SCOPED_TRACE(resIndex);
        // Each case needs its own runtime. Index 0 runs first, so the second case also shows that
        // an earlier screen request does not linger.
        Runtime fresh{EngineFixtureOptions()};
        GameObject& object = fresh.scene().CreateObject("Camera");
        Camera& camera = *object.AddComponent<Camera>();
        DistanceCulling& culling = *object.AddComponent<DistanceCulling>();
        culling.layerIndex = {9, 12};
        culling.resIndex = resIndex;
        fresh.FixedRateFrame();
        EXPECT_TRUE(camera.layerCullSpherical);
        for (int layer = 0; layer < 32; ++layer)
            EXPECT_EQ(camera.layerCullDistances[static_cast<size_t>(layer)], layer == 9 || layer == 12 ? 50.0f : 0.0f) << layer;
        auto request = Input::screenResolutionRequest();
        // Index 1 still sets the culling distances but must leave the request empty.
        ASSERT_EQ(request.has_value(), resIndex == 0);
        if (request) {
            EXPECT_EQ(request->width, 1024);
            EXPECT_EQ(request->height, 600);
            EXPECT_TRUE(request->fullScreen);
            EXPECT_EQ(request->refreshRate, 0);
        }
    }
}

TEST_F(SmallEffectsTest, TheMoverVisitsItsPointsInTurnForEver) {
    GameObject& object = scene().CreateObject("Mover");
    object.transform().SetPosition(Vec3(0.0f, 0.0f, -0.5f));
    Move& move = *object.AddComponent<Move>();
    move.points = {Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 1.0f)};
    move.orients = {Vec3(0.0f), Vec3(0.0f, 90.0f, 0.0f), Vec3(0.0f, 180.0f, 0.0f)};
    move.accuracy = 0.04f;
    std::vector<int> visits;
    // The limit of 31 * 40 frames is 40 seconds of game time, so a mover that gets stuck fails the
    // comparison below instead of looping for ever.
    for (int frame = 0; frame < 31 * 40 && visits.size() < 6; ++frame) {
        Frames(1);
        // Records changes of target only. The mover starts out heading for point 0, so the first
        // entry is 1, noted when point 0 has been reached.
        if (visits.empty() ? move.TargetIndex() != 0 : visits.back() != move.TargetIndex()) visits.push_back(move.TargetIndex());
    }
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    // The accuracy is held against the squared distance: 0.19 gives 0.0361, which is under 0.04,
    // while 0.2 gives 0.04, which is not.
    EXPECT_TRUE(move.V3Equal(Vec3(0.0f), Vec3(0.19f, 0.0f, 0.0f)));
    EXPECT_FALSE(move.V3Equal(Vec3(0.0f), Vec3(0.2f, 0.0f, 0.0f)));
}

TEST_F(SmallEffectsTest, TheBlinkerAndTheCyclerStepOnScaledTimeAndStopWhenDeactivated) {
    GameObject& object = scene().CreateObject("Sign");
    MeshRenderer& renderer = *object.AddComponent<MeshRenderer>();
    UVAnimator& blinker = *object.AddComponent<UVAnimator>();
    Material_Animator& cycler = *object.AddComponent<Material_Animator>();
    auto red = std::make_shared<Material>();
    auto green = std::make_shared<Material>();
    cycler.mats = {red, green};
    cycler.delay = 0.5f;

    Frames(1);
    EXPECT_EQ(renderer.material().GetTextureOffset(Material::kMainTexture), Vec2(0.5f, 0.0f));
    EXPECT_EQ(renderer.sharedMaterial, nullptr) << "the first material comes after one delay";
    // After the blinker has stepped back to zero, but before the cycler's first change at 0.5.
    RunUntil(0.25);
    EXPECT_EQ(blinker.Offset(), 0.0f);
    EXPECT_EQ(renderer.drawnMaterial()->GetTextureOffset(Material::kMainTexture), Vec2(0.0f, 0.0f));
    // With a delay of 0.5 the changes fall near 0.5, 1.0 and 1.5; each check comes about 0.05
    // later.
    RunUntil(0.55);
    EXPECT_EQ(renderer.sharedMaterial, red);
    RunUntil(1.05);
    EXPECT_EQ(renderer.sharedMaterial, green);
    RunUntil(1.55);
    EXPECT_EQ(renderer.sharedMaterial, red) << "round again";

    // Switching the object off ends both effects, and switching it on again does not restart them.
    // A cycler starting over here would show red near 2.05 and green near 2.55, so the check at
    // 3.0 would find green.
    object.SetActive(false);
    float offset = blinker.Offset();
    object.SetActive(true);
    RunUntil(3.0);
    EXPECT_EQ(blinker.Offset(), offset);
    EXPECT_EQ(renderer.sharedMaterial, red);
}

TEST_F(SmallEffectsTest, ACyclerWithoutMaterialsLeavesItsRendererAlone) {
    GameObject& object = scene().CreateObject("Plain");
    MeshRenderer& renderer = *object.AddComponent<MeshRenderer>();
    // About ten delays pass in the second that follows, and an empty list must not be indexed in
    // any of them.
    object.AddComponent<Material_Animator>()->delay = 0.1f;
    RunUntil(1.0);
    EXPECT_EQ(renderer.sharedMaterial, nullptr);
}

TEST_F(SmallEffectsTest, TimelineEventsFollowActivationAndResetTransformClearsThePose) {
    GameObject& parent = scene().CreateObject("Parent");
    parent.transform().SetPosition(Vec3(3.0f, 1.0f, 2.0f));
    GameObject& object = scene().CreateObject("Timeline", &parent.transform());
    TimelineEvents& events = *object.AddComponent<TimelineEvents>();
    int starts = 0;
    int ends = 0;
    events.OnTimelineStart.AddListener([&] { ++starts; });
    events.OnTimelineEnd.AddListener([&] { ++ends; });
    Frames(1);
    // Off, on, then off through the parent: one start and two ends. Losing an active parent counts
    // as an end although the object's own flag stays set.
    object.SetActive(false);
    object.SetActive(true);
    parent.SetActive(false);
    EXPECT_EQ(starts, 1) << "the first activation came before the listener";
    EXPECT_EQ(ends, 2);

    object.transform().SetLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
    object.transform().SetLocalRotation(Rotation::Euler(10.0f, 20.0f, 30.0f));
    object.transform().SetLocalScale(Vec3(2.0f));
    // Only the local values are cleared, so the object ends up at its parent's position, (3, 1,
    // 2), and not at the world origin.
    ExtensionMethods::ResetTransform(object.transform());
    EXPECT_EQ(object.transform().localPosition(), Vec3(0.0f));
    EXPECT_EQ(object.transform().localRotation(), kIdentity);
    EXPECT_EQ(object.transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(object.transform().position(), Vec3(3.0f, 1.0f, 2.0f));
}

}  // namespace hb::test
