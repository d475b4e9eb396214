/*
 * Checks how a guard dies and how the death is reported, whether by take-down, by lethal damage or
 * by a direct call to Die(). The tests read the scenario's list of kills, which the killed event
 * fills with the kind of death, the guard's state and the time. Lethal damage is reported within
 * the call itself, while a take-down is reported only after the victim animation has run most of
 * its length.
 */
#include "combat/IAlertable.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/ai/GuardScenario.h"

namespace hb::test {
namespace {

using guard::CharStates;

TEST(GuardDeathTest, ATakeDownKillsOnceTheVictimAnimationIsNinetyPercentThrough) {
    struct Case {
        bool noiseDuringTakeDown;
        CharStates reported;
    };
    // A noise during the take-down still changes the state that the kill reports, although the
    // guard's AI is already off.
    for (const Case& c : {Case{false, CharStates::patrol}, Case{true, CharStates::alert}}) {
        GuardScenario game("Open.json");
        game.Frames(2);
        EnemyStatesManager& guard = game.guard();
        double start = game.time();
        guard.TakeDown(0);
        EXPECT_FALSE(guard.activeAI);
        EXPECT_FALSE(guard.bodyCollider->enabled());
        game.Frames(5);
        if (c.noiseDuringTakeDown) static_cast<IAlertable&>(guard).ToAlert(Vec3(5.0f, 0.0f, 5.0f));
        Vec3 before = guard.transform().position();
        // Two seconds and five frames are still short of the 2.25 s mark; the further second below
        // goes past it.
        game.Seconds(2.0);
        EXPECT_TRUE(game.kills.empty()) << "too early";
        // In the noise case the alert point is about 7 m away, so a guard that still walked would
        // show up here.
        EXPECT_LT(glm::length(guard.transform().position() - before), 0.5f) << "a stopped guard stays put";
        game.Seconds(1.0);
        ASSERT_EQ(game.kills.size(), 1u);
        EXPECT_EQ(game.kills[0].by, DeathBy::takedown);
        EXPECT_EQ(game.kills[0].state, c.reported);
        // The victim clip lasts 2.5 s: 90 % of it is 2.25 s in.
        EXPECT_NEAR(game.kills[0].time - start, 2.25 + 0.05, 0.1);
    }
}

TEST(GuardDeathTest, AGuardDiesOnceAndFallsAsARagdoll) {
    GuardScenario game("Open.json");
    // Being seen 8 m ahead puts the guard in chase, so the reported state can be told apart from
    // the patrol it starts in.
    game.PlacePlayer(Vec3(0.0f, 0.0f, 8.0f));
    game.Frames(3);
    EnemyStatesManager& guard = game.guard();
    ASSERT_EQ(guard.state(), CharStates::chase);
    // The bones are fetched while the guard lives, because its animator is disabled after death.
    Transform* head = guard.anim->GetBoneTransform(HumanBodyBones::Head);
    Transform* hips = guard.anim->GetBoneTransform(HumanBodyBones::Hips);
    ASSERT_TRUE(head && hips);
    Health& health = *guard.GetComponent<Health>();
    health.TakeDamage(100, guard.transform().position(), DeathBy::headShot);
    ASSERT_EQ(game.kills.size(), 1u);
    EXPECT_EQ(game.kills[0].by, DeathBy::headShot);
    EXPECT_EQ(game.kills[0].state, CharStates::chase);
    // Another death by any road is ignored.
    guard.Die();
    guard.Die(DeathBy::bodyShot);
    guard.TakeDown(0);
    game.Seconds(3.0);
    EXPECT_EQ(game.kills.size(), 1u);
    EXPECT_FALSE(guard.anim->enabled());
    // The body lies on the floor in one piece.
    EXPECT_LT(head->position().y, 0.6f);
    // The lower bound catches a body that fell through the floor; the distance to the hips catches
    // one whose joints came apart.
    EXPECT_GT(head->position().y, -0.1f);
    EXPECT_LT(glm::length(head->position() - hips->position()), 0.9f);
    ASSERT_FALSE(guard.ragdollColliders.empty());
    for (const Ref<Collider>& bone : guard.ragdollColliders) {
        // A trigger would not rest on the floor, and a kinematic body would not fall.
        EXPECT_FALSE(bone->isTrigger);
        EXPECT_FALSE(bone->attachedRigidbody()->isKinematic);
    }
}

TEST(GuardDeathTest, ALethalShotAtATakenDownGuardDoesNotCountASecondKill) {
    GuardScenario game("Open.json");
    game.Frames(2);
    EnemyStatesManager& guard = game.guard();
    guard.TakeDown(0);
    // Long enough for the take-down to be reported, so the shot below meets a guard that is
    // already counted.
    game.Seconds(3.0);
    ASSERT_EQ(game.kills.size(), 1u);
    guard.GetComponent<Health>()->TakeDamage(200, guard.transform().position(), DeathBy::bodyShot);
    EXPECT_EQ(game.kills.size(), 1u);
}

TEST(GuardDeathTest, ADeathWithoutAKindIsReportedAsAnyAndTheGuardIsGoneTwentySecondsLater) {
    GuardScenario game("Open.json");
    game.Frames(2);
    game.guard().GetComponent<Health>()->TakeDamage(100);
    ASSERT_EQ(game.kills.size(), 1u);
    EXPECT_EQ(game.kills[0].by, DeathBy::any);
    // The two waits bracket the 20 s: still there after 19.8 s, gone after 20.2 s.
    game.Seconds(19.8);
    EXPECT_TRUE(game.Find("Guard"));
    game.Seconds(0.4);
    EXPECT_FALSE(game.Find("Guard"));
}

}  // namespace
}  // namespace hb::test
