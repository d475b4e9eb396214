/*
 * Checks how raw buttons, axes and keys become requests such as aimInput, and how those become
 * state flags once the weapon in hand, the ground and other states have had their say. A request
 * and its flag may differ: a toggle can stay on while its flag is held off. The tests play a
 * script up to a chosen time and read both sides, and where a request lasts a single frame they
 * step frame by frame.
 */
#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Aim is requested by "Fire2": pressed at 0.5 s and let go at 0.6 s, pressed again at 1.5 s.
constexpr const char* kAimTaps =
    "0.5 press Fire2\n"
    "0.6 release Fire2\n"
    "1.5 press Fire2\n"
    "1.6 release Fire2\n";

struct AimCase {
    Platform platform;
    bool aimingAt0_55;  // while the first press is held
    bool aimingAt1_0;   // after it was let go
    bool aimingAt2_0;   // after the second press
};

class AimToggleTest : public ::testing::TestWithParam<AimCase> {};

// On a phone the first press turns aiming on, it outlasts the release and the second press turns
// it off, giving true, true, false. On a desktop the flag follows the button, which is up at 1.0 s
// and 2.0 s.
TEST_P(AimToggleTest, PhonesToggleOnEachPressDesktopsAimWhileHeld) {
    const AimCase& expected = GetParam();
    PlayerScenario game(kAimTaps, expected.platform);
    ASSERT_TRUE(game.loaded());
    game.Frames(1);
    game.Hold("weapons/Pistol.json");
    // The press is first seen in the frame at 0.516 s and the release in the one at 0.613 s, so
    // this samples while the button is down.
    game.RunUntil(0.55);
    EXPECT_EQ(game.flags().isAiming, expected.aimingAt0_55);
    game.RunUntil(1.0);
    EXPECT_EQ(game.flags().isAiming, expected.aimingAt1_0);
    game.RunUntil(2.0);
    EXPECT_EQ(game.flags().isAiming, expected.aimingAt2_0);
}

INSTANTIATE_TEST_SUITE_P(Platforms, AimToggleTest,
                         ::testing::Values(AimCase{Platform::Phone, true, true, false},
                                           AimCase{Platform::Desktop, true, false, false}),
                         [](const auto& test) { return test.param.platform == Platform::Phone ? "Phone" : "Desktop"; });

TEST(InputHandlerTest, AReloadSuspendsAPhoneAimToggleWithoutClearingIt) {
    PlayerScenario game("0.2 press Fire2\n0.3 release Fire2\n", Platform::Phone);
    game.Frames(1);
    game.Hold("weapons/Pistol.json");
    game.RunUntil(0.5);
    ASSERT_TRUE(game.flags().isAiming);
    // The flag is written directly, standing for a reload in progress. Only isAiming gives way;
    // aimInput keeps the toggle, so aiming comes back in the first frame after the reload with no
    // new press.
    game.flags().onReload = true;
    game.Frames(2);
    EXPECT_FALSE(game.flags().isAiming);
    EXPECT_TRUE(game.handler().aimInput);
    game.flags().onReload = false;
    game.Frames(1);
    EXPECT_TRUE(game.flags().isAiming);
}

TEST(InputHandlerTest, WithNoWeaponInHandThePlayerCannotAimOrReload) {
    PlayerScenario game("0.2 press Fire2\n0.3 key R\n");
    game.RunUntil(0.5);
    // The request is still recorded without a weapon. It is the flag that stays off, and with it
    // the zoom: the field of view remains 60.
    EXPECT_TRUE(game.handler().aimInput);
    EXPECT_FALSE(game.flags().isAiming);
    EXPECT_FALSE(game.player().inp.reloadInput);
    EXPECT_FLOAT_EQ(game.camera().fieldOfView, 60.0f);
}

TEST(InputHandlerTest, CrouchTogglesAndWaitsForTheGroundWhileInTheAir) {
    PlayerScenario game("0.3 press Jump\n0.35 release Jump\n");
    game.RunUntil(0.5);
    ASSERT_TRUE(game.flags().onGround);
    EXPECT_TRUE(game.flags().isCrouching);

    // Lifting the player takes away the ground without touching the input. crouchInput stays on
    // meanwhile, and the crouch returns on landing without another press.
    game.player().transform().SetPosition(Vec3(0.0f, 4.0f, 0.0f));
    game.Frames(2);
    EXPECT_FALSE(game.flags().onGround);
    EXPECT_FALSE(game.flags().isCrouching);
    EXPECT_TRUE(game.handler().crouchInput);

    // A fall of 4 m takes about 0.9 s under ordinary gravity, so by 3.0 s the player has long
    // landed.
    game.RunUntil(3.0);
    EXPECT_TRUE(game.flags().onGround);
    EXPECT_TRUE(game.flags().isCrouching);
}

TEST(InputHandlerTest, CrouchingWinsOverSprintingInTheFlagsAndTheSpeed) {
    PlayerScenario game(
        "0.1 axis Vertical 1\n"
        "0.1 press Fire3\n"
        "1.0 press Jump\n");
    // Fire3 is never released, so the later drop from 6 to 2 comes from the crouch alone.
    game.RunUntil(0.9);
    EXPECT_TRUE(game.flags().isRunning);
    EXPECT_NEAR(game.HorizontalSpeed(), 6.0f, 0.05f);
    game.RunUntil(1.5);
    EXPECT_TRUE(game.flags().isCrouching);
    EXPECT_FALSE(game.flags().isRunning);
    EXPECT_NEAR(game.HorizontalSpeed(), 2.0f, 0.05f);
}

TEST(InputHandlerTest, TheWheelSwitchesOnlyBeyondATenthAndNotWhileRunning) {
    struct Case {
        const char* script;
        bool next;
        bool previous;
    };
    // An axis keeps its value until the next event for it, so the wheel still reads the same at
    // 0.4 s. Exactly 0.1 either way does nothing, 0.2 asks for the next weapon and -0.2 for the
    // previous one. Holding Fire3 blocks the switch even though the player has no stick input.
    for (const Case& c : {Case{"0.2 axis \"Mouse ScrollWheel\" 0.1\n", false, false},
                          Case{"0.2 axis \"Mouse ScrollWheel\" -0.1\n", false, false},
                          Case{"0.2 axis \"Mouse ScrollWheel\" 0.2\n", true, false},
                          Case{"0.2 axis \"Mouse ScrollWheel\" -0.2\n", false, true},
                          Case{"0.2 axis \"Mouse ScrollWheel\" 0.2\n0.2 press Fire3\n", false, false}}) {
        PlayerScenario game(c.script);
        game.RunUntil(0.4);
        EXPECT_EQ(game.player().inp.nextweaponInput, c.next) << c.script;
        EXPECT_EQ(game.player().inp.PreviousweaponInput, c.previous) << c.script;
    }
}

TEST(InputHandlerTest, AutomaticWeaponsFireWhileHeldOthersOnThePressOnly) {
    for (const char* weapon : {"weapons/Pistol.json", "weapons/Rifle.json"}) {
        PlayerScenario game("0.2 press Fire1\n");
        game.Frames(1);
        game.Hold(weapon);
        int firingFrames = 0;
        for (int frame = 0; frame < 20; ++frame) {
            game.Frames(1);
            firingFrames += game.player().inp.fireInput ? 1 : 0;
        }
        bool automatic = game.player().w_manager.curWeapon->weaponActual->autoGun;
        // Frame 0 has already run, so the loop plays frames 1 to 20. The press at 0.2 s is first
        // seen in frame 7, at 7 / 31 = 0.226 s, and frames 7 to 20 make 14. Adding a frame before
        // the loop or changing the frame rate changes this number.
        EXPECT_EQ(firingFrames, automatic ? 14 : 1) << weapon;
    }
}

TEST(InputHandlerTest, TheReloadKeyNeedsAWeaponThatAims) {
    for (const char* weapon : {"weapons/Pistol.json", "weapons/Knife.json"}) {
        PlayerScenario game("0.2 key R\n");
        game.Frames(1);
        game.Hold(weapon);
        bool requested = false;
        for (int frame = 0; frame < 10; ++frame) {
            game.Frames(1);
            // A scripted key counts as down for one frame only, so the request is gathered over
            // the frames rather than read at the end.
            requested = requested || game.player().inp.reloadInput;
        }
        EXPECT_EQ(requested, game.player().w_manager.curWeapon->weaponActual->aimable) << weapon;
    }
}

TEST(InputHandlerTest, DisablingInputClearsTheTogglesAndStopsThePlayer) {
    PlayerScenario game(
        "0.1 axis Vertical 1\n"
        "0.1 press Jump\n", Platform::Phone);
    game.RunUntil(0.6);
    ASSERT_TRUE(game.flags().isCrouching);
    ASSERT_GT(game.HorizontalSpeed(), 1.0f);

    game.handler().DisablePlayerInput();
    // The movement value is zeroed inside the call, before another frame runs. The script still
    // holds the stick forward, so the zeros checked later show that input stays disabled.
    EXPECT_FLOAT_EQ(game.player().inp.vertical, 0.0f);
    game.Frames(2);
    EXPECT_FALSE(game.handler().crouchInput);
    EXPECT_FALSE(game.flags().isCrouching);
    EXPECT_FLOAT_EQ(game.player().inp.moveAmount, 0.0f);
    game.RunUntil(1.0);
    EXPECT_LT(game.HorizontalSpeed(), 0.01f);
}

TEST(InputHandlerTest, MovementFollowsTheCameraHeadingAndTheAimPointLiesAheadOfTheCamera) {
    PlayerScenario game("0.0 axis \"Mouse X\" 15\n0.05 axis \"Mouse X\" 0\n0.1 axis Horizontal 1\n");
    // At 6 degrees per unit, 15 turns the view by 90 a frame. Frames 0 and 1 see it; frame 2, at
    // 0.065 s, already gets the 0, so the heading is at rest before the player starts to move.
    game.RunUntil(1.0);
    float heading = game.rig().lookAngle;
    // Without a clear turn, movement relative to the camera and movement along the world axes
    // would look the same below.
    ASSERT_GT(heading, 10.0f);
    Vec3 expected = Rotation::AngleAxis(heading, kUp) * kRight;
    EXPECT_NEAR(glm::dot(game.player().inp.moveDirection, expected), 1.0f, 1e-4f);
    const Transform& view = *game.rig().camTrans;
    EXPECT_NEAR(glm::distance(game.player().inp.aimPosition, view.position()), 30.0f, 1e-3f);
}

}  // namespace
}  // namespace hb::test
