/*
 * Checks the two ways a guard hurts the player, punches and gunshots. Some tests let the guard
 * attack by itself over simulated time, others call Hit() or Fire() directly to test a single
 * rule. Each case builds its own scenario, so health starts at 100 every time.
 */
#include "ai/EnemyMeleeAttack.h"
#include "ai/EnemyRangeAttack.h"
#include "engine/render/ParticleSystem.h"
#include "tests/ai/GuardScenario.h"

namespace hb::test {
namespace {

using guard::CharStates;

TEST(GuardAttackTest, AMeleeGuardPunchesOnceASecondAndEachPunchHurtsThePlayer) {
    GuardScenario game("Open.json");
    game.PlacePlayer(Vec3(0.0f, 0.0f, 1.2f));
    game.Frames(3);
    ASSERT_EQ(game.guard().state(), CharStates::attack);
    EXPECT_EQ(game.log.Count("punch"), 1);
    // The first punch is in by frame 3; the next three follow at about 1, 2 and 3 s, and the fifth
    // is not due yet.
    game.Seconds(3.6);
    EXPECT_EQ(game.log.Count("punch"), 4);
    EXPECT_EQ(game.playerHealth().currentHealth, 100 - 4 * 10);
}

TEST(GuardAttackTest, APunchLandsOnlyOnAPlayerCloseInFront) {
    struct Case {
        Vec3 player;
        bool hurt;
    };
    // Straight ahead at 1.2 m hits, 2.2 m ahead is too far, and the last place is about 1.24 m
    // away but beside and slightly behind the guard.
    for (const Case& c : {Case{{0.0f, 0.0f, 1.2f}, true}, Case{{0.0f, 0.0f, 2.2f}, false},
                          Case{{1.2f, 0.0f, -0.3f}, false}}) {
        GuardScenario game("Open.json");
        EnemyStatesManager& guard = game.guard();
        // Blind, the guard stays on patrol, so the single Hit() below is the only source of
        // damage.
        guard.hasSight = false;
        game.Frames(2);
        game.PlacePlayer(c.player);
        guard.target = &game.player().transform();
        guard.GetComponent<EnemyMeleeAttack>()->Hit();
        EXPECT_EQ(game.playerHealth().currentHealth, c.hurt ? 90 : 100) << c.player.x << " " << c.player.z;
    }
}

// The guard's animation fires the gun: its attack step itself never does.
TEST(GuardAttackTest, AnArmedGuardShootsThePlayerFromItsAimingAnimation) {
    GuardScenario game("Walls.json");
    game.Frames(3);
    ASSERT_EQ(game.guard().state(), CharStates::attack);
    game.Seconds(6.0);
    int lost = 100 - game.playerHealth().currentHealth;
    // A body shot costs 10 and a head shot 15, so a loss of 20 takes at least two hits, and any
    // mix is a multiple of 5.
    EXPECT_GE(lost, 20);
    EXPECT_EQ(lost % 5, 0);
    EXPECT_EQ(game.guard().GetComponent<Health>()->currentHealth, 100);
}

TEST(GuardAttackTest, AShotThatMeetsTheShootersOwnCollidersHurtsNobody) {
    GuardScenario game("Walls.json");
    game.PlacePlayer(Vec3(15.0f, 0.0f, -15.0f));
    game.Seconds(1.3);  // the gun is found 1 s after the start
    EnemyStatesManager& guard = game.guard();
    auto* gun = guard.GetComponent<EnemyRangeAttack>();
    ASSERT_TRUE(gun->gunModel);
    ASSERT_TRUE(gun->muzzleParticls);
    // Aimed at its own feet, every ray goes down through the guard's own body.
    guard.target = &guard.transform();
    for (int shot = 0; shot < 20; ++shot) gun->Fire();
    EXPECT_EQ(guard.GetComponent<Health>()->currentHealth, 100);
    EXPECT_FALSE(guard.GetComponent<Health>()->isDead);
    // Shows that Fire() really went off; otherwise unchanged health would prove nothing.
    EXPECT_TRUE(gun->muzzleParticls->isPlaying());
}

}  // namespace
}  // namespace hb::test
