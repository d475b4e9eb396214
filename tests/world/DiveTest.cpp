/*
 * Plays whole skydives in a small level and checks the path from free fall through the glide to
 * the handover to the player. DiveScenario loads the level, adds a counting quest registry and
 * notes the frame and height of each glide and drop event while the tests step it frame by frame.
 * Since the dive object is gone after landing, tests copy what they need from it beforehand and
 * afterwards look at the player, the camera, the log and the recorded events. Further tests vary
 * the start height, the distances and what lies below.
 */
#include "controller/CameraHandler.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/controller/PlayerScenario.h"
#include "world/DiveController.h"
#include "world/IQuestStart.h"

#include <gtest/gtest.h>

#include <memory>

namespace hb::test {

// The level's quest registry as the dive sees it: counts the restarts.
class QuestStartDouble : public Component, public IQuestStart {
    HB_TYPE(QuestStartDouble, Component)

public:
    // Counts every call, so a second handover would show as 2.
    int starts = 0;
    void StartQuest() override { ++starts; }
};

HB_REGISTER(QuestStartDouble);

namespace {

// Matched against the log by Count, so it has to follow the wording that the dive logs.
constexpr const char* kDiveMissesLine = "The dive would miss the level; it lands at the spawn point";

// tests/fixtures/effects/Dive.json: the skydive high over a yard whose ground top is at height
// 0, the player waiting inactive at the spawn point (the origin). Frame by frame, it notes the
// dive's height at each of its event lists.
class DiveScenario {
public:
    // The script is the player's input over time; left empty, nothing is pressed.
    explicit DiveScenario(const std::string& script = "")
        : game_(script, Platform::Desktop, AssetDatabase::DefaultRoot(), Fixture("effects/Dive.json").string()) {
        EXPECT_TRUE(game_.loaded());
        GameObject& registry = game_.runtime().scene().CreateObject("Quests");
        quests_ = registry.AddComponent<QuestStartDouble>();
        dive_ = game_.runtime().scene().FindObjectOfType<DiveController>();
        // The listeners hold this scenario's address, so it must stay where it was built. They
        // read the height during the event, while the dive still exists.
        dive_->OnGlide.AddListener([this] { glides.push_back({frame, Height()}); });
        dive_->OnDropped.AddListener([this] { drops.push_back({frame, Height()}); });
    }

    struct Moment {
        int frame;
        float height;
    };

    DiveController& dive() { return *dive_; }
    // The reference turns false once the dive object is destroyed, which is how the tests
    // recognise a landing. After that, dive() and Height() must not be called.
    bool diving() const { return static_cast<bool>(dive_); }
    GameObject& player() { return *game_.runtime().scene().Find("Player"); }
    QuestStartDouble& quests() { return *quests_; }
    PlayerScenario& game() { return game_; }
    CapturingLogSink& log() { return log_; }
    float Height() { return dive_->transform().position().y; }

    void Frame() {
        // Counted before the frame runs, so an event raised in the very first frame is recorded as
        // frame 1.
        ++frame;
        game_.Frames(1);
    }
    // Runs until the dive has handed over, at most `seconds` of game time.
    void RunUntilLanded(float seconds = 12.0f) {
        // The game runs 31 frames to the second, so the default limit is 372 frames; a dive that
        // never lands ends the loop and leaves diving() true for the test to catch.
        for (int i = 0; diving() && i < static_cast<int>(seconds * 31.0f); ++i) Frame();
    }

    std::vector<Moment> glides;
    std::vector<Moment> drops;
    int frame = 0;

private:
    // Declared before the game, so it is already capturing while the level loads and outlives the
    // game at the end.
    CapturingLogSink log_;
    PlayerScenario game_;
    Ref<QuestStartDouble> quests_;
    Ref<DiveController> dive_;
};

}  // namespace

TEST(DiveTest, AFallGlidesAtTheParachuteDistanceAndHandsOverOnceAtTheLandingDistance) {
    // Stick held forward and sideways: the animation leans, the fall stays straight down.
    DiveScenario scene("0.0 axis Vertical 1\n0.0 axis Horizontal 1\n");
    DiveController& dive = scene.dive();
    // Copied now because they are still compared after the landing, when the dive can no longer be
    // read.
    const float parachute = dive.parachuteDistance;
    const float landing = dive.groundDIstance;
    GameObject* parachuteModel = dive.Parachoute.get();
    ParticleSystem* clouds = dive.clouds.get();
    Vec3 start = dive.transform().position();

    scene.Frame();
    ASSERT_NE(dive.character(), nullptr);
    EXPECT_TRUE(dive.Parachoute->transform().IsChildOf(dive.character()->transform()));
    EXPECT_FALSE(parachuteModel->activeSelf());
    EXPECT_EQ(dive.character()->GetComponent<Animator>(), nullptr) << "the dive's own animator drives the copy";
    EXPECT_TRUE(clouds->isPlaying());
    EXPECT_EQ(scene.game().rig().target.get(), &dive.transform()) << "the camera watches the fall";
    scene.Frame();
    // Exactly the dive speed although the stick is held; the stick shows only in the animator's
    // value below.
    EXPECT_FLOAT_EQ(dive.rigid->velocity().y, -DiveController::kDiveSpeed);
    EXPECT_FLOAT_EQ(dive.anim->GetFloat("vertical"), 1.0f);
    for (int i = 0; i < 10; ++i) scene.Frame();
    EXPECT_LT(glm::length(scene.game().rig().transform().position() - dive.transform().position()), 1e-3f)
        << "the rig keeps up with the free fall instead of trailing metres above it";

    while (scene.glides.empty() && scene.diving() && scene.frame < 400) scene.Frame();
    ASSERT_EQ(scene.glides.size(), 1u);
    // The glide begins in the first frame that finds the ground within the distance.
    EXPECT_LE(scene.glides[0].height, parachute);
    // In one frame the dive falls at most its speed divided by 31, so the glide cannot begin lower
    // than that under the distance; 0.01 is slack for rounding.
    EXPECT_GT(scene.glides[0].height, parachute - DiveController::kDiveSpeed / 31.0f - 0.01f);
    EXPECT_EQ(dive.diveState, DiveState::glide);
    EXPECT_FLOAT_EQ(dive.rigid->velocity().y, -DiveController::kDiveSpeed) << "still the dive speed in that frame";
    EXPECT_FALSE(clouds->isPlaying());
    // The glide speed is applied from the frame after the glide event.
    scene.Frame();
    EXPECT_FLOAT_EQ(dive.rigid->velocity().y, -DiveController::kGlideSpeed);

    // The parachute opens one second into the glide.
    int glideFrame = scene.glides[0].frame;
    while (scene.frame < glideFrame + 29) scene.Frame();
    // At 31 frames to the second, 29 frames are about 0.94 s and the 33 checked next about 1.06 s,
    // so the two checks close in on the one-second mark from both sides.
    EXPECT_FALSE(parachuteModel->activeSelf());
    while (scene.frame < glideFrame + 33) scene.Frame();
    EXPECT_TRUE(parachuteModel->activeSelf());

    scene.RunUntilLanded();
    ASSERT_FALSE(scene.diving());
    ASSERT_EQ(scene.drops.size(), 1u);
    EXPECT_LE(scene.drops[0].height, landing);
    // The same one-frame margin as for the glide, now at the glide speed.
    EXPECT_GT(scene.drops[0].height, landing - DiveController::kGlideSpeed / 31.0f - 0.01f);
    EXPECT_EQ(scene.glides.size(), 1u);
    EXPECT_EQ(scene.quests().starts, 1);
    GameObject& player = scene.player();
    EXPECT_TRUE(player.activeSelf());
    EXPECT_NEAR(player.transform().position().x, start.x, 1e-3f) << "the fall is never steered";
    EXPECT_NEAR(player.transform().position().z, start.z, 1e-3f);
    EXPECT_NEAR(player.transform().position().y, 0.0f, 0.05f);
    ASSERT_GT(player.transform().childCount(), 0u);
    // The camera passes from the dive to the player's first child, so the player must have one.
    EXPECT_EQ(scene.game().rig().target.get(), player.transform().GetChild(0));
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), DiveController::kLandedFogDensity);
    EXPECT_EQ(scene.game().runtime().scene().Find("Skydive"), nullptr);

    // More frames after the landing would reveal a handover that fires again.
    scene.game().Frames(40);
    EXPECT_EQ(scene.quests().starts, 1);
    EXPECT_EQ(scene.drops.size(), 1u);
    EXPECT_FALSE(scene.log().ContainsError("Can not play a disabled audio source (\"Player\")"))
        << "the stick held through the fall walks no one: the waiting player takes no steps";
}

// The drop may only follow a glide, never replace it or share its frame, even when the landing
// distance is met first.
TEST(DiveTest, WithTheGroundAlreadyNearTheGlideBeginsAtOnceAndTheLandingFollowsInTheNextFrame) {
    struct Case {
        const char* what;
        float startHeight;
        float parachuteDistance;
        float groundDistance;
        float glideBelow;  // the height at which the glide must have begun
    };
    // In the first case the ground comes within the landing distance at height 20, but nothing may
    // happen until the glide begins at 5 or lower. In the second, a start at height 3 is inside
    // both distances, so the glide begins at once.
    for (const Case& c : {Case{"landing distance longer than the parachute's", 60.0f, 5.0f, 20.0f, 5.0f},
                          Case{"ground within both at the first frame", 3.0f, 25.0f, 4.0f, 3.0f}}) {
        SCOPED_TRACE(c.what);
        DiveScenario scene;
        DiveController& dive = scene.dive();
        Vec3 position = dive.transform().position();
        // Height and distances are changed before the scenario's first Frame, so the dive's first
        // look at the ground uses them.
        dive.transform().SetPosition(Vec3(position.x, c.startHeight, position.z));
        dive.parachuteDistance = c.parachuteDistance;
        dive.groundDIstance = c.groundDistance;
        scene.RunUntilLanded();
        ASSERT_EQ(scene.glides.size(), 1u);
        ASSERT_EQ(scene.drops.size(), 1u);
        EXPECT_LE(scene.glides[0].height, c.glideBelow);
        EXPECT_EQ(scene.drops[0].frame, scene.glides[0].frame + 1);
        EXPECT_EQ(scene.quests().starts, 1);
    }
}

// A guard's sight sphere hangs over the yard of a level; the dive falls through it to the ground.
TEST(DiveTest, TriggerVolumesUnderTheFallAreNoGround) {
    DiveScenario scene;
    Vec3 start = scene.dive().transform().position();
    const float parachute = scene.dive().parachuteDistance;
    GameObject& sphere = scene.game().runtime().scene().CreateObject("SightSphere");
    // Inactive while it is being set up, so the collider goes live already as a trigger with its
    // final radius.
    sphere.SetActive(false);
    sphere.transform().SetPosition(Vec3(start.x, 9.0f, start.z));
    SphereCollider* volume = sphere.AddComponent<SphereCollider>();
    // Centred at height 9, the sphere reaches from 5 to 13. Taken for ground, its top would start
    // the glide up to 13 higher than the real ground does.
    volume->radius = 4.0f;
    volume->isTrigger = true;
    sphere.SetActive(true);

    scene.RunUntilLanded();
    ASSERT_FALSE(scene.diving());
    ASSERT_EQ(scene.glides.size(), 1u);
    EXPECT_LE(scene.glides[0].height, parachute) << "the glide begins over the ground, not over the sphere";
    EXPECT_EQ(scene.log().Count(kDiveMissesLine), 0);
    Vec3 landed = scene.player().transform().position();
    EXPECT_NEAR(landed.x, start.x, 1e-3f);
    EXPECT_NEAR(landed.z, start.z, 1e-3f);
    EXPECT_NEAR(landed.y, 0.0f, 0.05f);
}

TEST(DiveTest, ADiveOffTheLevelComesDownAtTheSpawnPoint) {
    DiveScenario scene;
    // Far to the side of the yard, where there is no ground below to measure a distance to.
    scene.dive().transform().SetPosition(Vec3(400.0f, 90.0f, -300.0f));
    scene.RunUntilLanded();
    ASSERT_FALSE(scene.diving()) << "the dive must land";
    // Exactly one, so the message is not repeated in each frame of the fall.
    EXPECT_EQ(scene.log().Count(kDiveMissesLine), 1);
    EXPECT_EQ(scene.drops.size(), 1u);
    Vec3 landed = scene.player().transform().position();
    // The player ends at the origin, the spawn point, and not below the place where the dive
    // began.
    EXPECT_NEAR(landed.x, 0.0f, 1e-3f);
    EXPECT_NEAR(landed.z, 0.0f, 1e-3f);
    EXPECT_NEAR(landed.y, 0.0f, 0.05f);

    // The counterpart: a dive over the yard must not log the line.
    DiveScenario onTheLevel;
    onTheLevel.RunUntilLanded();
    EXPECT_EQ(onTheLevel.log().Count(kDiveMissesLine), 0);
}

}  // namespace hb::test
