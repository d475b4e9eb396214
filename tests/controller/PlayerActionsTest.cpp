/*
 * Checks three things the player goes through on the test range: the take-down of a guard, the
 * slow motion after a head shot, and death. Take-downs start from a scripted key and are followed
 * through the interaction flag, the animator and the recorded kills. Slow motion starts from the
 * static head-shot event and is read back from Time, whose scale and physics step must both return
 * to normal. Death is caused by direct damage and judged by the ragdoll's bodies, the input and
 * the noises.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "tests/controller/ActionsScenario.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hb::test {
namespace {

constexpr int kPlayerActionsLayer = 2;

// The result is a fraction of the state's length, so 0.99 means 99 % played.
float ActionsLayerTime(StatesMananger& player) {
    return player.anim->GetCurrentAnimatorStateInfo(kPlayerActionsLayer).normalizedTime;
}

TEST(PlayerTakeDownTest, TakesAGuardDownOnlyFromBehindAndNotWhileAiming) {
    struct Case {
        const char* name;
        float guardTurn;  // degrees the guard is turned from facing away
        bool aiming;
        bool takesDown;
    };
    const Case cases[] = {
        {"from behind", 0.0f, false, true},
        {"from the front", 180.0f, false, false},
        {"while aiming", 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsScenario range("0.5 key E\n");
        ASSERT_TRUE(range.game().loaded());
        range.guard().transform().SetRotation(Rotation::Euler(0.0f, c.guardTurn, 0.0f));
        range.player().debugAim = c.aiming;
        range.game().RunUntil(0.7);
        EXPECT_EQ(range.player().states.isInteracting, c.takesDown);
        // 66 is the value outside a take-down; the parameter must be back at it once the player is
        // freed, as the next test checks.
        EXPECT_EQ(range.TakeDownType(), c.takesDown ? 0 : 66);
        // A take-down begun at 0.5 s ends at about 3.1 s, so by 4 s the kill is recorded.
        // Comparing whole lists also rules out a second kill.
        range.game().RunUntil(4.0);
        EXPECT_EQ(range.kills, c.takesDown ? std::vector<DeathBy>{DeathBy::takedown} : std::vector<DeathBy>{});
    }
}

TEST(PlayerTakeDownTest, HoldsThePlayerBehindTheGuardUntilTheAnimationIsAlmostDone) {
    ActionsScenario range("0.5 key E\n");
    ASSERT_TRUE(range.game().loaded());
    // Turned a little, so that snapping to the guard's facing shows.
    range.guard().transform().SetRotation(Rotation::Euler(0.0f, 20.0f, 0.0f));
    range.game().RunUntil(0.7);
    ASSERT_TRUE(range.player().states.isInteracting);
    Transform& guard = range.guard().transform();
    Transform& player = range.player().transform();
    float lastLayerTime = 0.0f;
    float nearest = 10.0f;
    int frames = 0;
    // The limit of 200 frames, over 6 s, ends the loop if the player is never freed; the flag
    // check after it then fails.
    while (range.player().states.isInteracting && frames++ < 200) {
        // Read before the frame runs, so that after the loop this holds the layer's time just
        // before the frame that freed the player.
        lastLayerTime = ActionsLayerTime(range.player());
        range.game().Frames(1);
        if (!range.player().states.isInteracting) break;
        // This is the angle between the two rotations. A player who kept his old facing would be
        // about 20 degrees off.
        float turn = glm::degrees(glm::angle(glm::inverse(guard.rotation()) * player.rotation()));
        ASSERT_LT(turn, 0.5f) << "frame " << frames;
        Vec3 behind = guard.position() - guard.forward();
        // Height is left out of the distance. The smallest value counts, so the player need not be
        // at the point from the first frame.
        nearest = std::min(nearest, glm::length(Vec3(player.position().x - behind.x, 0.0f, player.position().z - behind.z)));
    }
    EXPECT_FALSE(range.player().states.isInteracting);
    EXPECT_EQ(range.TakeDownType(), 66);
    EXPECT_LT(nearest, 0.05f) << "the player closes in on the point one unit behind the guard";
    // Freed in the first frame that found the layer past 99 %: one frame moves it 1.3 %.
    EXPECT_GT(lastLayerTime, 0.99f - 0.014f);
    EXPECT_LE(lastLayerTime, 0.99f + 0.014f);
    // The sum is 3.075 s, and the tolerance is between four and five frames.
    EXPECT_NEAR(range.game().runtime().clock().time, 0.5 + 0.1 + 0.99 * 2.5, 0.15);
}

// Each frame's time scale from a head shot at frame 0, at 31 frames per second.
std::vector<float> TimeScaleCurve(ActionsScenario& range, int frames, int secondShotFrame = -1) {
    std::vector<float> curve;
    WeaponHook::OnHeadShot().Invoke();
    for (int i = 0; i < frames; ++i) {
        // The default of -1 matches no frame. With 0, both shots come before the first frame;
        // entry i of the curve is the scale after frame i.
        if (i == secondShotFrame) WeaponHook::OnHeadShot().Invoke();
        range.game().Frames(1);
        curve.push_back(Time::timeScale());
    }
    return curve;
}

TEST(HeadShotSlowMotionTest, RushesThenDropsNearlyToAStandstillAndRecoversToExactlyOne) {
    ActionsScenario range;
    ASSERT_TRUE(range.game().loaded());
    range.game().Frames(3);
    std::vector<float> curve = TimeScaleCurve(range, 40);
    // 0.2 s of game time at double speed is 0.1 s of real time: three frames and a bit.
    size_t drop = 0;
    while (drop < curve.size() && curve[drop] == 2.0f) ++drop;
    ASSERT_GE(drop, 3u);
    ASSERT_LE(drop, 4u);
    // The drop to 0.01 and the first rise share a frame: 3 x the doubled frame time.
    EXPECT_NEAR(curve[drop], 0.01f + 3.0f * 2.0f / 31.0f, 0.01f);
    size_t end = drop;
    while (end + 1 < curve.size() && curve[end] < 1.0f) {
        // The rise is three times the scaled frame time, so it grows with the scale itself: 0.204,
        // 0.223, 0.245 and so on. The ratio is checked before the break, so the frame that crosses
        // 1 must also grow by the full factor, from about 0.98 to 1.07. Exactly 1 is required only
        // at the end.
        EXPECT_NEAR(curve[end + 1] / curve[end], 1.0f + 3.0f / 31.0f, 0.01f) << "frame " << end;
        if (curve[end + 1] >= 1.0f) break;
        ++end;
    }
    EXPECT_NEAR(static_cast<float>(end - drop), 17.0f, 2.0f) << "some 18 frames to recover";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(HeadShotSlowMotionTest, TwoHeadShotsInARowEndAtNormalSpeedWhateverTheirInterleaving) {
    // Frames 0 and 2 fall in the double-speed phase, 5 and 12 in the recovery. One shot takes
    // about 22 frames, so 80 leave ample room even after a second shot at frame 12.
    for (int second : {0, 2, 5, 12}) {
        SCOPED_TRACE(second);
        ActionsScenario range;
        ASSERT_TRUE(range.game().loaded());
        range.game().Frames(3);
        std::vector<float> curve = TimeScaleCurve(range, 80, second);
        EXPECT_EQ(curve.back(), 1.0f);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    }
}

TEST(HeadShotSlowMotionTest, ThePhysicsStepFollowsTheTimeScaleAndAPlayerSwitchedOffRestoresIt) {
    ActionsScenario range;
    ASSERT_TRUE(range.game().loaded());
    range.game().Frames(3);
    // Six frames outlast the three or four at double speed, so the scale is now in its slow rise.
    // At a scale of 0.22 the physics step would be 0.0044 s.
    TimeScaleCurve(range, 6);
    ASSERT_LT(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Time::timeScale() * 0.02f);
    // No frame runs before the checks, so switching the player off must itself restore both
    // values.
    range.player().gameObject().SetActive(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(PlayerDeathTest, TheBodyFallsAsARagdollOnceAndTheInputStops) {
    ActionsScenario range("0.2 axis Vertical 1\n");
    ASSERT_TRUE(range.game().loaded());
    range.game().RunUntil(0.6);
    StatesMananger& player = range.player();
    // Without this check the loop over the bones could pass on an empty list, and front() needs an
    // element.
    ASSERT_FALSE(player.ragdollColliders.empty());
    Health& health = *player.GetComponent<Health>();
    health.TakeDamage(150);
    EXPECT_FALSE(player.anim->enabled());
    for (const Ref<Collider>& bone : player.ragdollColliders) {
        EXPECT_FALSE(bone->isTrigger);
        EXPECT_FALSE(bone->attachedRigidbody()->isKinematic);
    }
    // The script still holds the stick forward, so the zero comes from the death.
    EXPECT_EQ(player.inp.moveAmount, 0.0f) << "the input is stopped";
    range.game().Frames(5);
    Rigidbody& bone = *player.ragdollColliders.front()->attachedRigidbody();
    Vec3 falling = bone.velocity();
    ASSERT_GT(glm::length(falling), 0.01f);
    // A second death would stop the falling bones; there is none.
    health.TakeDamage(150);
    player.GetComponent<Health>()->TakeDamage(10, Vec3(0.0f), DeathBy::headShot);
    // No frame has run since the velocity was read, so even exact equality must hold.
    EXPECT_EQ(bone.velocity(), falling);
    // The dead player's steps make no more noise.
    range.game().RunUntil(2.0);
    // Noises from before the death may still be listed. A player still walking would have made one
    // within the last half second, which the limit of 0.6 s would catch.
    EXPECT_TRUE(range.steps().recentNoises().empty() ||
                range.steps().recentNoises().back().time < range.game().runtime().clock().time - 0.6);
}

}  // namespace
}  // namespace hb::test
