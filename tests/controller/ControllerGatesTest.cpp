#include "tests/controller/PlayerScenario.h"

#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/time/Application.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// An action (a take-down, an interaction) holds the player: no walking, no turning, no crouched
// capsule, while the ground is still watched. When it ends, the player walks again.
TEST(ControllerGatesTest, WhileInteractingThePlayerNeitherMovesTurnsNorCrouches) {
    PlayerScenario game("0.1 axis Horizontal 1\n0.1 press Jump\n");
    auto& capsule = *game.player().GetComponent<CapsuleCollider>();
    game.Frames(1);
    Vec3 facing = game.player().transform().forward();
    game.flags().isInteracting = true;
    game.RunUntil(1.0);
    EXPECT_LT(game.HorizontalSpeed(), 0.05f);
    EXPECT_NEAR(glm::dot(game.player().transform().forward(), facing), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(capsule.center.y, 1.075f);
    EXPECT_TRUE(game.flags().onGround);
    game.flags().isInteracting = false;
    game.RunUntil(2.0);
    EXPECT_NEAR(game.HorizontalSpeed(), 2.0f, 0.05f) << "crouch-walking";
    EXPECT_NEAR(glm::dot(game.player().transform().forward(), kRight), 1.0f, 1e-2f);
    EXPECT_FLOAT_EQ(capsule.center.y, 0.85f);
}

// Aiming and switching weapons wait for the end of an action and of a reload.
TEST(ControllerGatesTest, AimingAndWeaponChangesAreBlockedWhileInteractingOrReloading) {
    struct Case {
        bool interacting;
        bool reloading;
        bool allowed;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                          Case{true, true, false}}) {
        PlayerScenario game("0.2 press Fire2\n0.2 axis \"Mouse ScrollWheel\" 0.2\n");
        game.Frames(1);
        game.Hold("weapons/Pistol.json");
        game.flags().isInteracting = c.interacting;
        game.flags().onReload = c.reloading;
        game.RunUntil(0.4);
        std::string label = std::string(c.interacting ? "interacting " : "") + (c.reloading ? "reloading" : "");
        EXPECT_EQ(game.flags().isAiming, c.allowed) << label;
        EXPECT_EQ(game.player().inp.nextweaponInput, c.allowed) << label;
    }
}

// A trigger volume (a guard's hearing, a pick-up zone) is no floor: the ground ray passes it.
TEST(ControllerGatesTest, TheGroundRayPassesThroughTriggerVolumes) {
    PlayerScenario game;
    GameObject& zone = game.runtime().scene().CreateObject("Zone");
    zone.transform().SetPosition(Vec3(0.0f, 0.45f, 0.0f));
    auto* volume = zone.AddComponent<BoxCollider>();
    volume->size = Vec3(4.0f, 0.1f, 4.0f);
    volume->isTrigger = true;
    game.RunUntil(1.0);
    EXPECT_TRUE(game.flags().onGround);
    EXPECT_NEAR(game.player().transform().position().y, 0.0f, 0.02f) << "on the floor, not on the zone's top";
}

// The rig closes a share of its distance to the player each physics step: the camera's move
// speed walking, its aim speed aiming.
TEST(ControllerGatesTest, TheRigFollowsAtAimSpeedWhileAiming) {
    struct Case {
        const char* script;
        float rate;
    };
    for (const Case& c : {Case{"", 8.0f}, Case{"0.1 press Fire2\n", 25.0f}}) {
        PlayerScenario game(c.script);
        game.Frames(1);
        game.Hold("weapons/Pistol.json");
        game.RunUntil(0.5);
        ASSERT_EQ(game.flags().isAiming, c.rate == 25.0f);
        GameObject& marker = game.runtime().scene().CreateObject("Marker");
        marker.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
        game.rig().ChangeCameraTarget(&marker.transform());
        Application::SetTargetFrameRate(50);  // one physics step a frame
        game.Frames(1);
        Vec3 start = game.rig().transform().position();
        game.Frames(1);
        float moved = glm::distance(game.rig().transform().position(), start);
        EXPECT_NEAR(moved, glm::distance(marker.transform().position(), start) * c.rate * 0.02f, 1e-3f) << c.rate;
    }
}

// Drag holds a player who stands on the ground; the stick's dead zone ends at 0.05 inclusive. A
// player in the air is never dragged, stick or not.
TEST(ControllerGatesTest, DragStopsOnlyAPlayerStandingOnTheGround) {
    struct Case {
        const char* stick;
        float height;  // where the player is put at 0.5 s
        float drag;
    };
    for (const Case& c : {Case{"0.05", 0.0f, StatesMananger::kStopDrag}, Case{"0.06", 0.0f, 0.0f},
                          Case{"0", 0.0f, StatesMananger::kStopDrag}, Case{"0", 6.0f, 0.0f},
                          Case{"0.05", 6.0f, 0.0f}}) {
        PlayerScenario game(std::string("0.1 axis Vertical ") + c.stick + "\n");
        game.RunUntil(0.5);
        game.player().transform().SetPosition(Vec3(0.0f, c.height, 0.0f));
        game.Frames(3);
        std::string label = std::string("stick ") + c.stick + " at height " + std::to_string(c.height);
        EXPECT_EQ(game.flags().onGround, c.height == 0.0f) << label;
        EXPECT_FLOAT_EQ(game.body().drag, c.drag) << label;
    }
}

// Standing on ground below its feet, the player eases down to it (five times the frame time of
// the way at each ground check) rather than snapping onto it.
TEST(ControllerGatesTest, ThePlayerEasesOntoTheGroundInsteadOfSnapping) {
    PlayerScenario game;
    game.RunUntil(0.5);
    Application::SetTargetFrameRate(50);  // one physics step a frame: two ground checks of 0.02 s
    game.Frames(1);
    game.player().transform().SetPosition(Vec3(0.0f, 0.3f, 0.0f));
    game.Frames(1);
    float eased = game.player().transform().position().y;
    EXPECT_NEAR(eased, 0.3f * 0.9f * 0.9f, 0.01f) << "each check closes a tenth of the gap";
    game.RunUntil(2.0);
    EXPECT_NEAR(game.player().transform().position().y, 0.0f, 0.03f) << "resting on the floor";
}

// On the shipped level, whose player has an animator: the movement floats follow their inputs
// through damping (0.15 s walking, towards the move amount and 0; 0.2 s aiming, towards the
// stick), frame by frame, and the gait bools follow the flags.
TEST(ControllerGatesTest, TheAnimatorsMovementFloatsAreDampedTowardsTheirInputs) {
    struct Case {
        const char* script;
        bool aiming;
    };
    for (const Case& c : {Case{"0.3 axis Vertical -1\n0.3 axis Horizontal 0.5\n", false},
                          Case{"0.1 press Fire2\n0.3 axis Vertical -1\n0.3 axis Horizontal 0.5\n", true}}) {
        auto game = PlayerScenario::OnTestRange(c.script);
        ASSERT_TRUE(game->loaded());
        game->Frames(1);
        game->Hold("weapons/Pistol.json");
        game->RunUntil(0.25);
        ASSERT_EQ(game->flags().isAiming, c.aiming);
        Animator& anim = *game->player().anim;
        float vertical = anim.GetFloat("vertical");
        float horizontal = anim.GetFloat("horizontal");
        float verticalVelocity = 0.0f;
        float horizontalVelocity = 0.0f;
        float damping = c.aiming ? 0.2f : 0.15f;
        bool sawBetween = false;
        for (int frame = 0; frame < 20; ++frame) {
            game->Frames(1);
            const InputVariables& inp = game->player().inp;
            float dt = Time::deltaTime();
            vertical = Mathf::SmoothDamp(vertical, c.aiming ? inp.vertical : inp.moveAmount, verticalVelocity, damping, dt);
            horizontal = Mathf::SmoothDamp(horizontal, c.aiming ? inp.horizontal : 0.0f, horizontalVelocity, damping, dt);
            EXPECT_NEAR(anim.GetFloat("vertical"), vertical, 1e-4f) << "frame " << frame << (c.aiming ? " aiming" : "");
            EXPECT_NEAR(anim.GetFloat("horizontal"), horizontal, 1e-4f) << "frame " << frame << (c.aiming ? " aiming" : "");
            sawBetween = sawBetween || (std::abs(vertical) > 0.1f && std::abs(vertical) < 0.9f);
        }
        EXPECT_TRUE(sawBetween) << "the float passed through the values in between";
    }
}

TEST(ControllerGatesTest, TheAnimatorsGaitBoolsFollowTheFlags) {
    struct Case {
        const char* script;
        const char* parameter;
    };
    for (const Case& c : {Case{"0.2 axis Vertical 1\n0.2 press Fire3\n0.8 release Fire3\n", "run"},
                          Case{"0.2 press Jump\n0.3 release Jump\n0.8 press Jump\n", "crouch"},
                          Case{"0.2 press Fire2\n0.8 release Fire2\n", "aim"}}) {
        auto game = PlayerScenario::OnTestRange(c.script);
        ASSERT_TRUE(game->loaded());
        game->Frames(1);
        game->Hold("weapons/Pistol.json");
        Animator& anim = *game->player().anim;
        EXPECT_FALSE(anim.GetBool(c.parameter)) << c.parameter;
        game->RunUntil(0.5);
        EXPECT_TRUE(anim.GetBool(c.parameter)) << c.parameter;
        for (const char* other : {"run", "crouch", "aim"}) {
            if (std::string(other) == c.parameter) continue;
            EXPECT_FALSE(anim.GetBool(other)) << c.parameter << " sets " << other;
        }
        game->RunUntil(1.2);
        EXPECT_FALSE(anim.GetBool(c.parameter)) << c.parameter;
    }
}

}  // namespace
}  // namespace hb::test
