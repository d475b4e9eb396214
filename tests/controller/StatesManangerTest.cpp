/*
 * Plays short timed input scripts on the flat controller scene and checks how the player moves,
 * turns, falls, aims and crouches. Each case builds its own game, runs whole frames up to a chosen
 * moment, then reads the state flags, the rigidbody or the transform. Some tests also set the
 * player's fields or position directly between frames, so the change shows only once further
 * frames have run.
 */
#include "tests/controller/PlayerScenario.h"

#include "engine/physics/CapsuleCollider.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

TEST(StatesManangerTest, SpeedFollowsStickDeflectionAndGait) {
    struct Case {
        const char* script;
        float speed;
    };
    // Deflection is the sum of both axes, not the length of the stick vector: 0.3 and 0.2 count as
    // 0.5, giving 4 * 0.5 = 2 m/s, where the length 0.36 would give 1.44.
    for (const Case& c : {Case{"0.1 axis Vertical 1\n", 4.0f}, Case{"0.1 axis Vertical 0.5\n", 2.0f},
                          Case{"0.1 axis Vertical 0.3\n0.1 axis Horizontal 0.2\n", 2.0f},
                          Case{"0.1 axis Vertical 1\n0.1 press Fire3\n", 6.0f},
                          Case{"0.1 axis Vertical 1\n0.1 press Jump\n", 2.0f}}) {
        PlayerScenario game(c.script);
        game.RunUntil(1.0);
        EXPECT_NEAR(game.HorizontalSpeed(), c.speed, 0.02f) << c.script;
        EXPECT_TRUE(game.flags().onGround) << c.script;
    }
}

TEST(StatesManangerTest, LettingGoOnTheGroundStopsThePlayerWithDrag) {
    // The axis drops to 0.04 rather than 0, so a small leftover deflection must count as letting
    // go.
    PlayerScenario game("0.1 axis Vertical 1\n1.0 axis Vertical 0.04\n");
    game.RunUntil(0.9);
    EXPECT_FLOAT_EQ(game.body().drag, 0.0f);
    game.RunUntil(1.2);
    EXPECT_FLOAT_EQ(game.body().drag, StatesMananger::kStopDrag);
    EXPECT_LT(game.HorizontalSpeed(), 0.2f);
}

TEST(StatesManangerTest, OffTheGroundThePlayerFallsWithNoDragAndTheAnimatorSeesGrounded) {
    PlayerScenario game("0.1 axis Vertical 1\n1.3 axis Vertical 0\n");
    game.Frames(1);
    game.player().transform().SetPosition(Vec3(0.0f, 3.0f, 18.5f));  // on the 3 m ledge, walking off it
    float fallingSpeed = 0.0f;
    bool airborne = false;
    // Walking the 3.5 m from z 18.5 to 22 at 4 m/s takes about 0.9 s, and 40 frames allow 1.29 s.
    // The z condition keeps an ungrounded frame nearer the start from ending the loop early.
    for (int frame = 0; frame < 40 && !airborne; ++frame) {
        game.Frames(1);
        airborne = !game.flags().onGround && game.player().transform().position().z > 22.0f;
    }
    ASSERT_TRUE(airborne);
    game.Frames(4);
    fallingSpeed = -game.body().velocity().y;
    EXPECT_GT(fallingSpeed, 1.0f);
    EXPECT_FLOAT_EQ(game.body().drag, 0.0f);
    game.RunUntil(4.0);
    EXPECT_TRUE(game.flags().onGround);
    EXPECT_NEAR(game.player().transform().position().y, 0.0f, 0.05f);
}

// The ray starts 0.8 above the feet, so a shorter one never reaches below them.
TEST(StatesManangerTest, AGroundRayOfPoint8OrLessNeverFindsTheGroundBelowTheFeet) {
    // With the feet at 0.05 the ray starts at height 0.85. A length of 0.8 ends at 0.05, still
    // above the floor, while 0.9 reaches -0.05 and hits it, hence the 0.85 limit in the checks.
    for (float distance : {0.5f, 0.8f, 0.9f}) {
        PlayerScenario game;
        game.player().stats->groundCheckDistance = distance;
        game.player().transform().SetPosition(Vec3(0.0f, 0.05f, 0.0f));
        game.Frames(2);
        EXPECT_EQ(game.flags().onGround, distance > 0.85f) << distance;
        EXPECT_EQ(game.body().velocity().y < -0.3f, distance < 0.85f) << distance;  // falling, not held
    }
}

TEST(StatesManangerTest, TheModeDecidesWhatRuns) {
    struct Case {
        player::CharStates mode;
        bool checksGround;
        bool moves;
    };
    for (const Case& c : {Case{player::CharStates::normal, true, true}, Case{player::CharStates::onAir, true, false},
                          Case{player::CharStates::cover, false, false},
                          Case{player::CharStates::vaulting, false, false}}) {
        PlayerScenario game("0.0 axis Vertical 1\n");
        game.player().curState = c.mode;
        game.RunUntil(0.5);
        // A mode that skips the ground check leaves onGround false, although the player is
        // standing on the floor.
        EXPECT_EQ(game.flags().onGround, c.checksGround) << static_cast<int>(c.mode);
        EXPECT_EQ(game.HorizontalSpeed() > 1.0f, c.moves) << static_cast<int>(c.mode);
    }
}

TEST(StatesManangerTest, AWalkingPlayerTurnsToItsPathAStandingOneKeepsItsFacing) {
    PlayerScenario game("0.1 axis Horizontal 1\n1.5 axis Horizontal 0\n");
    game.RunUntil(1.5);
    EXPECT_NEAR(glm::dot(game.player().transform().forward(), kRight), 1.0f, 1e-3f);
    // One second after the stick is released the facing must still be the one the walk left
    // behind.
    game.RunUntil(2.5);
    EXPECT_NEAR(glm::dot(game.player().transform().forward(), kRight), 1.0f, 1e-3f);
}

TEST(StatesManangerTest, AnAimingPlayerFacesTheCameraHeadingAndStrafesAtAimSpeed) {
    // The mouse swings the camera between 0.2 and 0.3 s, then the player walks back and to the
    // left, so its path and the camera heading differ and the facing check can tell them apart.
    PlayerScenario game(
        "0.1 press Fire2\n"
        "0.2 axis \"Mouse X\" 3\n"
        "0.3 axis \"Mouse X\" 0\n"
        "0.5 axis Horizontal -1\n"
        "0.5 axis Vertical -1\n");
    game.Frames(1);
    game.Hold("weapons/Pistol.json");
    game.RunUntil(2.0);
    ASSERT_TRUE(game.flags().isAiming);
    Vec3 heading = game.rig().transform().forward();
    EXPECT_NEAR(glm::dot(game.player().transform().forward(), heading), 1.0f, 1e-3f);
    // Both axes are at full deflection, yet the speed stays at 2 and not 2.83, so a diagonal is no
    // faster than a straight line.
    EXPECT_NEAR(game.HorizontalSpeed(), 2.0f, 0.02f);
}

TEST(StatesManangerTest, DebugAimAimsEvenWithAWeaponThatCannotAim) {
    PlayerScenario game;
    game.Frames(1);
    game.Hold("weapons/Knife.json");
    // The script is empty, so no aim button is ever pressed and this flag alone has to bring about
    // aiming.
    game.player().debugAim = true;
    game.Frames(3);
    EXPECT_TRUE(game.flags().isAiming);
}

TEST(StatesManangerTest, CrouchingMovesTheCapsuleCentre) {
    PlayerScenario game("0.2 press Jump\n");
    auto& capsule = *game.player().GetComponent<CapsuleCollider>();
    // Two frames end at about 0.06 s, before the press at 0.2 s, so this reads the standing
    // centre.
    game.Frames(2);
    EXPECT_FLOAT_EQ(capsule.center.y, 1.075f);
    game.RunUntil(0.5);
    EXPECT_FLOAT_EQ(capsule.center.y, 0.85f);
    EXPECT_FLOAT_EQ(capsule.center.x, 0.0f);
}

}  // namespace
}  // namespace hb::test
