#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

#include <optional>

namespace hb::test {
namespace {

// The steps fixture, with the shipped player: lanes along +z from z 0, each with its obstacle
// starting at z 2: a 0.3 m step (x -4), a 0.9 m block (x 0) and five stairs of 0.18 m (x 4).
struct Lane {
    const char* name;
    float x;
    float top;  // height of the obstacle's top
};
constexpr Lane kStep{"0.3 m step", -4.0f, 0.3f};
constexpr Lane kBlock{"0.9 m block", 0.0f, 0.9f};
constexpr Lane kStairs{"stairs", 4.0f, 0.9f};

struct Walk {
    float furthest = 0.0f;            // z reached
    float highest = 0.0f;             // height reached
    std::optional<double> overEdge;   // time the player's centre passed z 2.5
};

// Walks the player straight along +z for `seconds` from (x, 0, z), crouched or not.
Walk WalkLane(const Lane& lane, bool crouched, double seconds,
              const std::string& scene = Fixture("controller/scenes/Steps.json").string(), float startZ = 0.0f) {
    std::string script = crouched ? "0.0 press Jump\n0.1 release Jump\n0.5 axis Vertical 1\n" : "0.5 axis Vertical 1\n";
    PlayerScenario game(script, Platform::Desktop, AssetDatabase::DefaultRoot(), scene);
    EXPECT_TRUE(game.loaded());
    for (const char* name : {"Player", "CameraRig"})
        game.runtime().scene().Find(name)->transform().SetPosition(Vec3(lane.x, 0.0f, startZ));
    Walk walk;
    while (game.runtime().clock().unscaledTime < seconds) {
        game.Frames(1);
        if (game.runtime().clock().unscaledTime > 0.5) {
            EXPECT_EQ(game.flags().isCrouching, crouched) << lane.name;
        }
        Vec3 at = game.player().transform().position();
        walk.furthest = std::max(walk.furthest, at.z);
        walk.highest = std::max(walk.highest, at.y);
        if (!walk.overEdge && at.z > 2.5f) walk.overEdge = game.runtime().clock().unscaledTime;
    }
    return walk;
}

TEST(StepClimbTest, StepsAndStairsAreClimbedWithoutStallingStandingOrCrouched) {
    // Walking speed 3.5 m/s, crouched 1.8 m/s, from a standstill at 0.5 s: the centre reaches
    // z 2.5 within a few frames of the time an unobstructed walk takes.
    for (bool crouched : {false, true}) {
        float speed = crouched ? 1.8f : 3.5f;
        double unobstructed = 0.5 + 2.5 / speed;
        for (const Lane& lane : {kStep, kStairs}) {
            Walk walk = WalkLane(lane, crouched, unobstructed + 1.5);
            SCOPED_TRACE(std::string(lane.name) + (crouched ? ", crouched" : ", standing"));
            ASSERT_TRUE(walk.overEdge);
            EXPECT_LT(*walk.overEdge, unobstructed + 0.25);
            EXPECT_GT(walk.highest, (lane.top == kStep.top ? 0.3f : 0.5f) - 0.05f);
        }
    }
}

// The shipped test level: its low step (x -6, z 4.5 to 7.5) and the slope up to the 1.2 m ledge
// (x 6, from z 5 to 11, the ledge beyond).
TEST(StepClimbTest, TheTestLevelsStepAndSlopeUpToTheLedgeAreClimbed) {
    for (bool crouched : {false, true}) {
        SCOPED_TRACE(crouched ? "crouched" : "standing");
        Walk step = WalkLane({"low step", -6.0f, 0.3f}, crouched, 3.0, PlayerScenario::kTestRange, 2.0f);
        EXPECT_GT(step.furthest, 6.0f);
        EXPECT_GT(step.highest, 0.25f);
        Walk ledge = WalkLane({"slope and ledge", 6.0f, 1.2f}, crouched, crouched ? 8.0 : 4.5, PlayerScenario::kTestRange, 3.0f);
        EXPECT_GT(ledge.furthest, 12.5f);
        EXPECT_GT(ledge.highest, 1.15f);
    }
}

TEST(StepClimbTest, AKneeHighBlockStopsThePlayerStandingAndCrouched) {
    for (bool crouched : {false, true}) {
        Walk walk = WalkLane(kBlock, crouched, 4.0);
        SCOPED_TRACE(crouched ? "crouched" : "standing");
        EXPECT_LT(walk.furthest, 2.0f);
        EXPECT_LT(walk.highest, 0.05f);
    }
}

}  // namespace
}  // namespace hb::test
