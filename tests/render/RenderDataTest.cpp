/*
 * Checks the data that drawing works from, without a GL backend: what a RenderQueue collects for a
 * camera, the settings a scene leaves behind, a renderer's own material and the life of a particle
 * system. Each test has a Runtime of its own and builds or loads its scene in it. RenderSettings,
 * the Shader globals and Camera::main are reached statically instead, so the order of loads and
 * setters matters there. Particle tests move time on with RunFor.
 */
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/Collider.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test {
namespace {

using ::testing::HasSubstr;

// One object put before the camera. `spherical` chooses how its layer's distance is measured:
// straight from the eye when true, along the view direction when false.
struct CullCase {
    const char* name;
    Vec3 position;
    int layer;
    bool spherical;
    bool drawn;
};

// A camera at the origin looking along +Z; layer 9 is drawn out to 20 m, layer 10 not at all
// (it still casts its shadow).
TEST(RenderQueueTest, ShapesOutsideTheViewOrBeyondTheirLayersDistanceAreLeftOut) {
    const CullCase cases[] = {
        {"ahead", {0, 0, 10}, 0, false, true},
        {"behind", {0, 0, -10}, 0, false, false},
        {"far off to the side", {60, 0, 10}, 0, false, false},
        {"past the far plane", {0, 0, 120}, 0, false, false},
        {"its layer's distance along the view", {0, 0, 25}, 9, false, false},
        {"inside its layer's distance", {0, 0, 15}, 9, false, true},
        {"at the view's edge, planar distance within", {14, 0, 18}, 9, false, true},
        {"at the view's edge, spherical distance beyond", {14, 0, 18}, 9, true, false},
        {"on a layer the camera leaves out", {0, 0, 10}, 10, false, false},
    };
    for (const CullCase& cull : cases) {
        Runtime runtime;
        Scene& scene = runtime.scene();
        GameObject& eye = scene.CreateObject("Eye");
        auto* camera = eye.AddComponent<Camera>();
        camera->farClipPlane = 100.0f;
        // The limit of 20 lies well inside the far plane at 100, so only the layer can drop the
        // box at z = 25. The box at (14, 0, 18) is 18 along the view but about 22.8 from the eye
        // (the root of 196 + 324), so the measure alone decides between the two rows that use it.
        camera->layerCullDistances[9] = 20.0f;
        camera->layerCullSpherical = cull.spherical;
        camera->cullingMask = LayerMask::AllExcept({10});
        GameObject& box = scene.CreateObject("Box");
        box.SetLayer(cull.layer);
        box.transform().SetPosition(cull.position);
        box.AddComponent<MeshRenderer>();
        RenderQueue queue = RenderQueue::Collect(scene, *camera, 16.0f / 9.0f);
        EXPECT_EQ(queue.opaque.size(), cull.drawn ? 1u : 0u) << cull.name;
        // A box left out by the culling mask counts as culled just like one outside the view, so
        // drawn and culled add up to one in each case. ShadowCasters takes no camera and therefore
        // finds the box every time.
        EXPECT_EQ(queue.culled, cull.drawn ? 0 : 1) << cull.name;
        EXPECT_EQ(RenderQueue::ShadowCasters(scene).size(), 1u) << cull.name;
    }
}

TEST(RenderQueueTest, SeeThroughShapesComeFarthestFirstAndRigsDrawTheirBodies) {
    Runtime runtime;
    ASSERT_TRUE(runtime.LoadSceneNow(Fixture("render/Room.json").string()));
    Scene& scene = runtime.scene();
    // Neither this order nor its reverse is farthest first, so the list can't come out right
    // without a sort. The alpha of 0.5 is what puts the panes among the transparent shapes.
    for (float z : {4.0f, 12.0f, 8.0f}) {
        GameObject& glass = scene.CreateObject("Glass");
        glass.transform().SetPosition(Vec3(0, 1, z));
        glass.AddComponent<MeshRenderer>()->color = Vec4(1, 1, 1, 0.5f);
    }
    RenderQueue queue = RenderQueue::Collect(scene, *Camera::main(), 16.0f / 9.0f);
    ASSERT_EQ(queue.transparent.size(), 3u);
    EXPECT_GT(queue.transparent[0].distance, queue.transparent[1].distance);
    EXPECT_GT(queue.transparent[1].distance, queue.transparent[2].distance);
    ASSERT_EQ(queue.opaque.size(), 8u) << "seven level shapes and the player's body";
    // The body is told from the level's shapes by its skin.
    const auto body = std::find_if(queue.opaque.begin(), queue.opaque.end(), [](const DrawItem& item) { return item.skin; });
    ASSERT_NE(body, queue.opaque.end());
    EXPECT_NEAR(glm::distance(body->center, scene.Find("Player")->transform().position()), 1.0f, 0.1f)
        << "the body's bounds are around the hips";
    // The sun's shadows come from every opaque shape, seen or not; see-through ones cast none.
    GameObject& behind = scene.CreateObject("Behind the camera");
    behind.transform().SetPosition(Vec3(0, 1, -30));
    behind.AddComponent<MeshRenderer>();
    // The eight opaque shapes from before and the new one make nine, which leaves no room for the
    // three panes of glass.
    EXPECT_EQ(RenderQueue::ShadowCasters(scene).size(), 9u);
}

TEST(RenderSettingsTest, ASceneSetsItsFogAndLightAndBadSettingsAreReportedWithTheirPlace) {
    Runtime runtime;
    ASSERT_TRUE(runtime.LoadSceneNow(Fixture("render/Room.json").string()));
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.05f);
    RenderSettings::SetFogDensity(0.2f);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.2f);
    Shader::SetGlobalFloat("SeeThroughVal", 1.0f);

    CapturingLogSink log;
    // The sink is in place before the load whose error it has to catch. The console is muted for
    // that load, and the sink still gets the lines.
    Log::SetConsoleEnabled(false);
    // A bad value does not fail the load. It is logged as one error that names the scene and the
    // value's path, and fog ends up off although the room before had it on, so settings do not
    // carry over from scene to scene.
    ASSERT_TRUE(runtime.LoadSceneNow(Fixture("render/BadSettings.json").string()));
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(RenderSettings::fog()) << "the defaults stand";
    std::vector<std::string> errors;
    for (const CapturingLogSink::Line& line : log.lines)
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("BadSettings"));
    EXPECT_THAT(errors[0], HasSubstr("/settings/render/fogDensity"));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("SeeThroughVal"), 1.0f) << "global values outlive scenes";
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("Unset"), 0.0f);
}

TEST(MaterialTest, ARenderersOwnCopyChangesWithoutTouchingTheSharedMaterial) {
    Runtime runtime;
    std::string error;
    auto floor = runtime.assets().Load<Material>("materials/Floor.json", error);
    ASSERT_TRUE(floor) << error;
    ASSERT_TRUE(floor->mainTexture);
    EXPECT_EQ(floor->mainTexture->width(), 64);
    EXPECT_FLOAT_EQ(floor->GetFloat("_WorldTiling"), 1.5f);

    GameObject& object = runtime.scene().CreateObject("Blinker");
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(floor);
    // material() gives the renderer a copy of its own. The offset set here is still there after
    // the second call, so later calls go on changing that copy instead of starting again from the
    // shared material.
    renderer->material().SetTextureOffset("_MainTex", Vec2(0.5f, 0.0f));
    renderer->material().SetFloat("_Glow", 2.0f);
    EXPECT_EQ(renderer->drawnMaterial()->GetTextureOffset("_MainTex"), Vec2(0.5f, 0.0f));
    EXPECT_EQ(floor->mainTextureOffset, Vec2(0.0f));
    EXPECT_FALSE(floor->HasFloat("_Glow"));
    // The material set is the one already shared, so it is the call itself that drops the copy,
    // not a change of material.
    renderer->SetSharedMaterial(floor);
    EXPECT_EQ(renderer->drawnMaterial(), floor.get()) << "a new shared material drops the copy";
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // The object stays inactive while the fields are set, because the system plays on awake: on an
    // active object it would start, burst included, before these values were in place. Activation
    // therefore has to come last.
    ParticleSystem& Make(bool looping) {
        GameObject& object = runtime.scene().CreateObject("Sparks");
        object.SetActive(false);
        auto* particles = object.AddComponent<ParticleSystem>();
        particles->looping = looping;
        particles->duration = 0.5f;
        particles->startLifetime = 0.4f;
        particles->emissionRate = 40.0f;
        particles->burstCount = 5;
        object.SetActive(true);
        return *particles;
    }
    Runtime runtime;
};

TEST_F(ParticleSystemTest, APlayThatDoesNotLoopEndsWhenItsLastParticleDies) {
    ParticleSystem& sparks = Make(false);
    EXPECT_TRUE(sparks.isPlaying()) << "plays on awake";
    EXPECT_EQ(sparks.particles().size(), 5u) << "the burst";
    runtime.RunFor(0.4);
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_FALSE(sparks.particles().empty());
    // Emission ends at 0.5 s and a particle lives 0.4 s, so the last one is gone by about 0.9 s;
    // this run goes on to 1.4 s.
    runtime.RunFor(1.0);
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_TRUE(sparks.particles().empty());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlayOnAPlayingSystemChangesNothing) {
    ParticleSystem& sparks = Make(true);
    runtime.RunFor(0.3);
    // About 17 are alive: the burst of 5 and 0.3 s at 40 a second, none of them yet at the end of
    // its 0.4 s.
    size_t alive = sparks.particles().size();
    sparks.Play();
    EXPECT_EQ(sparks.particles().size(), alive) << "no second burst";
    sparks.Stop();
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_FALSE(sparks.particles().empty()) << "particles out live their life";
    // Longer than any particle lives, so the system is empty and the 5 counted after the next Play
    // are a fresh burst alone.
    runtime.RunFor(0.6);
    EXPECT_TRUE(sparks.particles().empty());
    sparks.Play();
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_EQ(sparks.particles().size(), 5u);
}

}  // namespace
}  // namespace hb::test
