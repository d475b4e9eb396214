// A house's music rises while a guard chases the player and settles once the chase is over: the
// shipped melee guard on an open floor (tests/fixtures/audio/scenes/ChaseMusic.json), standing
// at the origin facing +z, and a stand-in player that the test moves by hand.
#include "ai/EnemyStatesManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/AssetDatabase.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "flow/ChaseMusic.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hb::test {
namespace {

using guard::CharStates;

class ChaseMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        ASSERT_TRUE(runtime.LoadSceneNow(Fixture("audio/scenes/ChaseMusic.json").string()));
        music = runtime.scene().Find("Music")->GetComponent<ChaseMusic>();
        calm = runtime.scene().Find("Music/Calm")->GetComponent<AudioSource>();
        chase = runtime.scene().Find("Music/Chase")->GetComponent<AudioSource>();
        guard = runtime.scene().Find("Guard")->GetComponent<EnemyStatesManager>();
    }

    static Runtime::Options Options() {
        Runtime::Options options;
        options.assetsRoot = AssetDatabase::DefaultRoot();
        return options;
    }
    void PlacePlayer(const Vec3& position) { runtime.scene().Find("Player")->transform().SetPosition(position); }
    // Runs until `done`, at most `seconds`; true when it came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        double end = runtime.clock().unscaledTime + seconds;
        while (!done() && runtime.clock().unscaledTime < end) runtime.FixedRateFrame();
        return done();
    }
    void ExpectCalm() {
        EXPECT_EQ(music->intensity(), 0.0f);
        EXPECT_EQ(chase->volume, 0.0f);
        EXPECT_FLOAT_EQ(calm->volume, music->calmVolume);
    }

    CapturingLogSink log;
    Runtime runtime{Options()};
    ChaseMusic* music = nullptr;
    AudioSource* calm = nullptr;
    AudioSource* chase = nullptr;
    EnemyStatesManager* guard = nullptr;
};

TEST_F(ChaseMusicTest, TheChaseLayerRisesWhileTheGuardChasesAndSettlesOnceHeGivesUp) {
    runtime.RunFor(1.0);
    ASSERT_EQ(guard->state(), CharStates::patrol);
    EXPECT_TRUE(calm->isPlaying() && chase->isPlaying()) << "both layers play from the start, in step";
    ExpectCalm();

    PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    ASSERT_TRUE(RunUntil([&] { return guard->state() == CharStates::chase; }, 0.5));
    double seen = runtime.clock().unscaledTime;
    ASSERT_TRUE(RunUntil([&] { return music->intensity() > 0.0f; }, 1.0));
    EXPECT_LE(runtime.clock().unscaledTime - seen, ChaseMusic::kCheckPeriod + 0.05) << "noticed at the next look";
    runtime.RunFor(music->riseSeconds / 2);
    EXPECT_GT(music->intensity(), 0.3f) << "rising, not switched";
    EXPECT_LT(music->intensity(), 0.7f);
    ASSERT_TRUE(RunUntil([&] { return music->intensity() == 1.0f; }, music->riseSeconds));
    EXPECT_FLOAT_EQ(chase->volume, music->chaseVolume);
    EXPECT_FLOAT_EQ(calm->volume, music->calmVolume * music->calmUnderChase);

    // Behind his back he loses the player and searches; away from there he gives up and goes back.
    const Transform& guardPlace = guard->transform();
    PlacePlayer(guardPlace.position() - 5.0f * guardPlace.forward());
    ASSERT_TRUE(RunUntil([&] { return guard->state() == CharStates::search; }, 10.0));
    PlacePlayer(Vec3(25.0f, 0.0f, 25.0f));
    ASSERT_TRUE(RunUntil([&] { return guard->state() == CharStates::patrol; }, 10.0));
    EXPECT_LT(music->intensity(), 1.0f) << "settling from the moment the chase ended";
    EXPECT_GT(music->intensity(), 0.0f) << "but slowly";
    ASSERT_TRUE(RunUntil([&] { return music->intensity() == 0.0f; }, music->settleSeconds));
    ExpectCalm();
    EXPECT_TRUE(calm->isPlaying() && chase->isPlaying());
}

// The music counts real time: a paused game (time scale 0) still hears a chase settle.
TEST_F(ChaseMusicTest, ThePausedGameStillHearsTheChaseSettle) {
    PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    ASSERT_TRUE(RunUntil([&] { return music->intensity() == 1.0f; }, 3.0));
    PlacePlayer(Vec3(25.0f, 0.0f, 25.0f));
    guard->ToPatrol();
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(RunUntil([&] { return music->intensity() == 0.0f; }, music->settleSeconds + 0.5));
    EXPECT_EQ(guard->state(), CharStates::patrol) << "nothing moved in the game meanwhile";
    ExpectCalm();
}

// What the guard does and where the game's random numbers stand, after the same chase with the
// music playing or switched off from the start: the music only listens.
struct ChaseOutcome {
    std::vector<std::string> transitions;
    Vec3 guardPosition{0.0f};
    uint64_t randomState = 0;
};

ChaseOutcome PlayAChase(bool withMusic) {
    Runtime::Options options;
    options.assetsRoot = AssetDatabase::DefaultRoot();
    options.seed = 7;
    Runtime runtime(options);
    EXPECT_TRUE(runtime.LoadSceneNow(Fixture("audio/scenes/ChaseMusic.json").string()));
    if (!withMusic) runtime.scene().Find("Music")->SetActive(false);
    Transform& player = runtime.scene().Find("Player")->transform();
    runtime.RunFor(0.5);
    player.SetPosition(Vec3(0.0f, 0.0f, 8.0f));
    runtime.RunFor(2.0);
    player.SetPosition(Vec3(3.0f, 0.0f, -4.0f));
    runtime.RunFor(4.0);
    const auto* guard = runtime.scene().Find("Guard")->GetComponent<EnemyStatesManager>();
    ChaseOutcome outcome{{}, guard->transform().position(), runtime.random().State()};
    for (const auto& transition : guard->recentTransitions()) outcome.transitions.push_back(transition.Describe());
    return outcome;
}

TEST(ChaseMusicOutcomeTest, TheGamePlaysTheSameWithTheMusicOrWithout) {
    CapturingLogSink log;
    Log::SetConsoleEnabled(false);
    ChaseOutcome heard = PlayAChase(true);
    ChaseOutcome silent = PlayAChase(false);
    ASSERT_GE(heard.transitions.size(), 2u) << "the guard chased";
    EXPECT_EQ(heard.transitions, silent.transitions);
    EXPECT_EQ(heard.guardPosition, silent.guardPosition);
    EXPECT_EQ(heard.randomState, silent.randomState);
}

}  // namespace
}  // namespace hb::test
