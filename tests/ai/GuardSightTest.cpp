#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/ai/GuardScenario.h"

namespace hb::test {
namespace {

using guard::CharStates;

// The armed guard stands at the origin facing +z; a wall at z = 5 has a doorway from x = -1
// to 1. A second guard at (-12, 0, 0) looks over a 1.2 m high crate at z = 4.5.
TEST(GuardSightTest, SeesThroughTheDoorwayButNotThroughTheWallNorBehindItself) {
    struct Case {
        const char* where;
        Vec3 player;
        bool seen;
    };
    for (const Case& c : {Case{"through the doorway", {0.0f, 0.0f, 8.0f}, true},
                          Case{"behind the wall", {4.0f, 0.0f, 8.0f}, false},
                          Case{"in the open, to the side", {3.0f, 0.0f, 3.0f}, true},
                          Case{"behind the guard", {0.0f, 0.0f, -4.0f}, false}}) {
        GuardScenario game("Walls.json");
        game.PlacePlayer(c.player);
        game.Frames(3);
        EnemyStatesManager& guard = game.guard();
        EXPECT_TRUE(guard.playerInRange) << c.where;
        EXPECT_EQ(guard.playerInsight, c.seen) << c.where;
        EXPECT_EQ(guard.state(), c.seen ? CharStates::attack : CharStates::patrol) << c.where;
        using Result = EnemyStatesManager::SightRay::Result;
        bool anyRayOnPlayer = false;
        for (const auto& ray : guard.lastSightRays()) anyRayOnPlayer |= ray.result == Result::player;
        EXPECT_EQ(anyRayOnPlayer, c.seen) << c.where;
    }
}

TEST(GuardSightTest, ACrouchingPlayerBehindLowCoverIsBelowBothRays) {
    for (bool crouching : {false, true}) {
        GuardScenario game("Walls.json");
        game.PlacePlayer(Vec3(-12.0f, 0.0f, 6.0f));
        if (crouching) game.Crouch();
        game.Frames(3);
        EnemyStatesManager& guard = game.guard("CoverGuard");
        ASSERT_TRUE(guard.playerInRange);
        EXPECT_EQ(guard.playerInsight, !crouching) << "crouching " << crouching;
    }
}

// attackRange is 10: nearer is caught (attack), farther is sighted (chase), exactly at the range
// is neither.
TEST(GuardSightTest, RangeDecidesBetweenSightedAndCaughtOnEveryFrameOfSight) {
    struct Case {
        float distance;  // 0: exactly at the attack range
        CharStates state;
        bool sighted;
        bool caught;
    };
    for (const Case& c : {Case{12.0f, CharStates::chase, true, false}, Case{8.0f, CharStates::attack, false, true},
                          Case{0.0f, CharStates::patrol, false, false}}) {
        GuardScenario game("Walls.json");
        game.PlacePlayer(Vec3(0.0f, 0.0f, c.distance > 0.0f ? c.distance : 10.0f));
        EnemyStatesManager& guard = game.guard();
        game.HoldGuardInPlace();
        if (c.distance == 0.0f)
            guard.attackRange = glm::length(game.player().transform().position() - guard.transform().position());
        game.Frames(10);
        EXPECT_EQ(guard.state(), c.state) << c.distance;
        EXPECT_EQ(game.sighted, c.sighted ? 10 : 0) << c.distance;
        EXPECT_EQ(game.caught, c.caught ? 10 : 0) << c.distance;
    }
}

TEST(GuardSightTest, AGuardThatLostThePlayerFromItsVolumeKeepsChasingThePlayersRealPosition) {
    GuardScenario game("Open.json");
    game.PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    game.Frames(3);
    ASSERT_EQ(game.guard().state(), CharStates::chase);
    game.PlacePlayer(Vec3(30.0f, 0.0f, 5.0f));  // far outside the 12 m volume
    game.Frames(3);
    EXPECT_FALSE(game.guard().playerInRange);
    EXPECT_EQ(game.guard().state(), CharStates::chase);
    EXPECT_EQ(game.guard().previousSighting, Vec3(30.0f, 0.0f, 5.0f));
}

// The model of a patrolling guard with the player outside his volume steps every other frame,
// and he finds his footing on those frames; a player in the volume, seen or not, or a guard after
// him, brings back every frame.
TEST(GuardSightTest, AGuardIsAnimatedAtTheFullRateWheneverThePlayerCouldBeSeen) {
    struct Case {
        const char* what;
        Vec3 player;
        bool sightless;
        int interval;
    };
    for (const Case& c : {Case{"far from the player", {30.0f, 0.0f, 5.0f}, false, 2},
                          Case{"the player in the volume, unseen", {0.0f, 0.0f, 5.0f}, true, 1}}) {
        GuardScenario game("Open.json");
        game.guard().hasSight = !c.sightless;
        game.PlacePlayer(c.player);
        game.Frames(3);
        EXPECT_EQ(game.guard().GetComponent<Animator>()->stepInterval(), c.interval) << c.what;
        for (int frame = 0; frame < 2; ++frame) {
            game.Frames(1);
            EXPECT_TRUE(game.guard().states.onGround) << c.what << ", frame " << frame;
        }
    }
    GuardScenario game("Open.json");
    game.PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    game.Frames(3);
    game.PlacePlayer(Vec3(30.0f, 0.0f, 5.0f));
    game.Frames(3);
    ASSERT_EQ(game.guard().state(), CharStates::chase);
    EXPECT_EQ(game.guard().GetComponent<Animator>()->stepInterval(), 1) << "chasing a player out of the volume";
}

TEST(GuardSightTest, AGuardWithoutSightNeverLooks) {
    GuardScenario game("Open.json");
    game.guard().hasSight = false;
    game.PlacePlayer(Vec3(0.0f, 0.0f, 5.0f));
    game.Frames(10);
    EXPECT_TRUE(game.guard().playerInRange);
    EXPECT_EQ(game.guard().state(), CharStates::patrol);
    EXPECT_EQ(game.sighted, 0);
}

}  // namespace
}  // namespace hb::test
