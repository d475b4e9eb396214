/*
 * Drives a scripted player scene frame by frame and reads the camera rig's angles, pivot offset,
 * view distance and field of view after each step. Input comes from timed script lines; most tests
 * run up to the moment of an event, note the state, then step one frame so that the difference is
 * that frame's change alone. The aiming tests put a pistol in the player's hands after the first
 * frame, before the scripted aim press. The last test covers looking up the scene's rig, with and
 * without one.
 */
#include "tests/controller/PlayerScenario.h"

#include "engine/log/CapturingLogSink.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

TEST(CameraHandlerTest, LookInputIsSmoothedOnlyAboveATenthOfASecond) {
    for (float smoothing : {0.1f, 0.2f}) {
        // RunUntil(0.5) stops before the axis takes effect, so the next frame is the first to
        // turn. At 0.1 the full 6 degrees arrive in it; at 0.2 less than half does.
        PlayerScenario game("0.5 axis \"Mouse X\" 1\n");
        game.rig().values->turnSmoothing = smoothing;
        game.RunUntil(0.5);
        float before = game.rig().lookAngle;
        game.Frames(1);
        float turned = game.rig().lookAngle - before;
        if (smoothing <= 0.1f) EXPECT_FLOAT_EQ(turned, 6.0f);
        else EXPECT_LT(turned, 3.0f);
    }
}

TEST(CameraHandlerTest, AimingTurnsTheViewAThirdAsFar) {
    PlayerScenario game("0.3 press Fire2\n0.5 axis \"Mouse X\" 1\n0.5 axis \"Mouse Y\" -1\n");
    game.Frames(1);
    game.Hold("weapons/Pistol.json");
    game.RunUntil(0.5);
    ASSERT_TRUE(game.flags().isAiming);
    float yaw = game.rig().lookAngle;
    float pitch = game.rig().tiltAngle;
    game.Frames(1);
    // A third of the 6 degrees that the same input turns without aiming. The pitch rises on a
    // negative Mouse Y, so a positive tilt looks down.
    EXPECT_FLOAT_EQ(game.rig().lookAngle - yaw, 2.0f);
    EXPECT_FLOAT_EQ(game.rig().tiltAngle - pitch, 4.0f / 3.0f);
}

TEST(CameraHandlerTest, PitchStaysWithinItsLimitsWhileHeadingGrowsWithoutBound) {
    PlayerScenario game("0.0 axis \"Mouse X\" 10\n0.0 axis \"Mouse Y\" 3\n1.0 axis \"Mouse Y\" -3\n");
    game.RunUntil(1.0);
    EXPECT_FLOAT_EQ(game.rig().tiltAngle, -35.0f);
    game.RunUntil(2.0);
    EXPECT_FLOAT_EQ(game.rig().tiltAngle, 35.0f);
    // The heading isn't wrapped: an axis of 10 turns 60 degrees a frame and passes 360 within
    // about six. The check below therefore compares directions, not angles. The rig's own forward
    // stays level even at full tilt, as its transform carries the heading alone.
    EXPECT_GT(game.rig().lookAngle, 360.0f);
    Vec3 expected = Rotation::AngleAxis(game.rig().lookAngle, kUp) * kForward;
    EXPECT_NEAR(glm::dot(game.rig().transform().forward(), expected), 1.0f, 1e-4f);
    EXPECT_NEAR(game.rig().transform().forward().y, 0.0f, 1e-5f);
}

TEST(CameraHandlerTest, AimingJumpsToTheShoulderAndEasesTheFieldOfView) {
    PlayerScenario game("0.5 press Fire2\n1.5 release Fire2\n");
    game.Frames(1);
    game.Hold("weapons/Pistol.json");
    game.RunUntil(0.5);
    Transform& pivot = *game.rig().pivot;
    Transform& view = *game.rig().camTrans;
    EXPECT_FLOAT_EQ(pivot.localPosition().x, 0.4f);
    EXPECT_FLOAT_EQ(view.localPosition().z, -2.8f);

    game.Frames(1);
    ASSERT_TRUE(game.flags().isAiming);
    EXPECT_FLOAT_EQ(pivot.localPosition().x, 0.6f);
    EXPECT_FLOAT_EQ(view.localPosition().z, -1.3f);
    // The offsets jump in one frame, but the field of view covers 25 * kFrame of the gap: with
    // frames of 1/31 s, 60 falls by about 16.1 to 43.9.
    EXPECT_NEAR(game.camera().fieldOfView, 60.0f + (40.0f - 60.0f) * 25.0f * kFrame, 1e-3f);
    game.RunUntil(1.4);
    EXPECT_NEAR(game.camera().fieldOfView, 40.0f, 0.01f);

    game.RunUntil(1.6);
    EXPECT_FLOAT_EQ(pivot.localPosition().x, 0.4f);
    EXPECT_FLOAT_EQ(view.localPosition().z, -2.8f);
    game.RunUntil(2.5);
    EXPECT_NEAR(game.camera().fieldOfView, 60.0f, 0.01f);
}

TEST(CameraHandlerTest, CrouchingLowersThePivotAtMoveSpeedAndStandingRaisesIt) {
    // Jump toggles the crouch: the release at 0.6 leaves the player down, and the second press
    // stands him up.
    PlayerScenario game("0.5 press Jump\n0.6 release Jump\n1.5 press Jump\n");
    game.RunUntil(0.5);
    Transform& pivot = *game.rig().pivot;
    EXPECT_FLOAT_EQ(pivot.localPosition().y, 1.6f);
    game.Frames(1);
    ASSERT_TRUE(game.flags().isCrouching);
    // A fixed speed, not a share of the gap: about 0.26 in the first frame, so the whole 0.5 drop
    // takes two.
    EXPECT_NEAR(pivot.localPosition().y, 1.6f - 8.0f * kFrame, 1e-4f);
    game.RunUntil(1.0);
    EXPECT_FLOAT_EQ(pivot.localPosition().y, 1.1f);
    game.RunUntil(2.0);
    EXPECT_FLOAT_EQ(pivot.localPosition().y, 1.6f);
}

TEST(CameraHandlerTest, LeftAimMirrorsTheSideOffsetWalkingAndAiming) {
    PlayerScenario game("0.5 press Fire2\n");
    game.rig().leftAim = true;
    game.Frames(1);
    game.Hold("weapons/Pistol.json");
    game.RunUntil(0.5);
    EXPECT_FLOAT_EQ(game.rig().pivot->localPosition().x, -0.4f);
    game.Frames(1);
    EXPECT_FLOAT_EQ(game.rig().pivot->localPosition().x, -0.6f);
}

TEST(CameraHandlerTest, TheRigFollowsItsTargetAndANewOne) {
    PlayerScenario game("0.0 axis Vertical 1\n");
    game.RunUntil(1.0);
    Vec3 player = game.player().transform().position();
    // The rig trails a walking player: near him, yet never quite caught up.
    EXPECT_LT(glm::distance(game.rig().transform().position(), player), 1.0f);
    EXPECT_GT(glm::distance(game.rig().transform().position(), player), 0.1f);

    GameObject& marker = game.runtime().scene().CreateObject("Marker");
    marker.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    game.rig().ChangeCameraTarget(&marker.transform());
    Application::SetTargetFrameRate(50);  // one physics step a frame
    game.Frames(1);
    Vec3 start = game.rig().transform().position();
    game.Frames(1);
    Vec3 after = game.rig().transform().position();
    // Each step closes 8 * 0.02 = 16% of the remaining distance, so the rig slows as it nears the
    // marker.
    EXPECT_NEAR(glm::distance(after, start), glm::distance(marker.transform().position(), start) * 8.0f * 0.02f, 1e-3f);
    game.RunUntil(3.0);
    EXPECT_LT(glm::distance(game.rig().transform().position(), marker.transform().position()), 0.01f);
}

TEST(CameraHandlerTest, InstanceIsTheScenesRigOrAnErrorLine) {
    {
        // The inner scope ends this scenario before the empty runtime below is created, so its rig
        // can't be the one found there.
        PlayerScenario game;
        EXPECT_EQ(CameraHandler::Instance(), &game.rig());
    }
    Runtime empty;
    CapturingLogSink log;
    EXPECT_EQ(CameraHandler::Instance(), nullptr);
    EXPECT_TRUE(log.ContainsError("There is no camera handler in the scene"));
}

}  // namespace
}  // namespace hb::test
