#include "tests/controller/CameraClearance.h"
#include "tests/controller/PlayerScenario.h"

#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

constexpr float kWallFace = -1.4f;  // the wall behind the player stands from z -1.6 to -1.4

// The wall-behind fixture: the player at the origin facing +z, a wall 1.4 m behind it, the camera
// wanting to sit 2.8 m behind the pivot (inside the wall).
std::unique_ptr<PlayerScenario> WallBehind(const std::string& script = "") {
    auto game = std::make_unique<PlayerScenario>(script, Platform::Desktop, Fixture("controller"),
                                                 Fixture("controller/scenes/WallBehind.json").string());
    EXPECT_TRUE(game->loaded());
    return game;
}

std::unique_ptr<PlayerScenario> InCloset(const std::string& script) {
    auto game = std::make_unique<PlayerScenario>(script, Platform::Desktop, Fixture("controller"),
                                                 Fixture("controller/scenes/Closet.json").string());
    EXPECT_TRUE(game->loaded());
    return game;
}

float CameraDistance(PlayerScenario& game) { return glm::length(game.rig().camTrans->localPosition()); }

GameObject& Wall(PlayerScenario& game) { return *game.runtime().scene().Find("Wall"); }

TEST(CameraPullInTest, OnlySolidCollidersOutsideThePlayersLayerPullTheCameraIn) {
    struct Case {
        const char* name;
        bool trigger;
        int layer;
        bool pulled;
    };
    const Case cases[] = {
        {"solid wall", false, 0, true},
        {"trigger volume", true, 0, false},
        {"on the player's layer", false, 8, false},
    };
    for (const Case& c : cases) {
        auto game = WallBehind();
        Wall(*game).GetComponent<BoxCollider>()->isTrigger = c.trigger;
        Wall(*game).SetLayer(c.layer);
        game->Frames(3);
        Vec3 camera = game->rig().camTrans->position();
        if (c.pulled) {
            EXPECT_GT(camera.z, kWallFace + 0.05f) << c.name;
            EXPECT_LT(CameraDistance(*game), 1.4f) << c.name;
            // Along the line from the pivot: straight behind it, at the pivot's height.
            EXPECT_NEAR(camera.y, game->rig().pivot->position().y, 1e-4f) << c.name;
            EXPECT_NEAR(camera.x, game->rig().pivot->position().x, 1e-4f) << c.name;
        } else {
            EXPECT_FLOAT_EQ(game->rig().camTrans->localPosition().z, -2.8f) << c.name;
        }
    }
}

TEST(CameraPullInTest, TheCameraEasesBackOutWhenTheWayClears) {
    auto game = WallBehind();
    game->Frames(3);
    float pulled = CameraDistance(*game);
    ASSERT_LT(pulled, 1.4f);

    Wall(*game).SetActive(false);
    game->Frames(1);
    EXPECT_NEAR(CameraDistance(*game), pulled + 4.0f * kFrame, 1e-3f);
    game->Frames(1);
    EXPECT_NEAR(CameraDistance(*game), pulled + 2.0f * 4.0f * kFrame, 1e-3f);
    game->RunUntil(2.0);
    EXPECT_FLOAT_EQ(game->rig().camTrans->localPosition().z, -2.8f);

    // A wall that comes back pulls the camera in at once, not eased.
    Wall(*game).SetActive(true);
    game->Frames(2);
    EXPECT_NEAR(CameraDistance(*game), pulled, 0.02f);
}

TEST(CameraPullInTest, LookingUpNeverTakesTheCameraBelowTheFloor) {
    // Looking up as far as the rig allows, standing and then crouched.
    const std::string script = "0.0 axis \"Mouse Y\" 3\n1.0 press Jump\n";
    for (bool pullIn : {true, false}) {
        auto game = WallBehind(script);
        Wall(*game).SetActive(false);
        game->rig().values->pullIn = pullIn;
        game->RunUntil(0.9);
        ASSERT_FLOAT_EQ(game->rig().tiltAngle, -35.0f);
        float standing = game->rig().camTrans->position().y;
        game->RunUntil(2.0);
        ASSERT_TRUE(game->flags().isCrouching);
        float crouched = game->rig().camTrans->position().y;
        if (pullIn) {
            EXPECT_NEAR(standing, 0.2f, 1e-3f);
            EXPECT_NEAR(crouched, 0.2f, 1e-3f);
        } else {
            // Off, the camera sits at the configured distance even under the floor.
            EXPECT_LT(standing, 0.0f);
            EXPECT_LT(crouched, -0.4f);
            EXPECT_FLOAT_EQ(game->rig().camTrans->localPosition().z, -2.8f);
        }
    }
}

// A wall along the player's right side, close enough that the shoulder offset (0.4 m) reaches
// into it: the view moves over to the clear side instead of looking out of the wall.
TEST(CameraPullInTest, AShoulderOffsetIntoASideWallIsShortened) {
    for (bool pullIn : {true, false}) {
        auto game = WallBehind();
        GameObject& wall = Wall(*game);
        wall.transform().SetPosition(Vec3(0.45f, 1.5f, 0.0f));
        wall.transform().SetRotation(Rotation::AngleAxis(90.0f, kUp));  // now 0.2 m thick along x
        game->rig().values->pullIn = pullIn;
        game->Frames(3);
        float cameraX = game->rig().camTrans->position().x;
        if (pullIn) EXPECT_LT(cameraX, 0.35f - 0.05f);
        else EXPECT_FLOAT_EQ(cameraX, 0.4f);
    }
}

// A box 1.2 m across and 2.4 m high around the player, who turns a full circle, looks up, down,
// crouches and walks into the walls: the camera never stands in a wall or in him unseen.
TEST(CameraPullInTest, InABoxTheCameraNeverStandsInAWallOrInsideThePlayerUnseen) {
    const std::string script =
        "0.0 axis \"Mouse X\" 1\n2.0 axis \"Mouse X\" 0\n2.0 axis \"Mouse Y\" 3\n2.5 axis \"Mouse Y\" -3\n"
        "3.2 axis \"Mouse Y\" 0\n3.2 press Jump\n3.2 axis \"Mouse X\" -0.5\n4.5 axis Vertical -1\n"
        "5.5 axis Horizontal 1\n";
    auto game = InCloset(script);
    while (game->runtime().clock().unscaledTime < 6.5) {
        game->Frames(1);
        ASSERT_TRUE(CameraStandsClear(game->rig())) << "at " << game->runtime().clock().unscaledTime << " s";
        ASSERT_TRUE(TargetInView(game->rig())) << "at " << game->runtime().clock().unscaledTime << " s";
        if (!game->flags().isCrouching) {
            ASSERT_TRUE(CameraLooksPastTheHead(game->rig())) << "at " << game->runtime().clock().unscaledTime << " s";
        }
    }
    EXPECT_TRUE(game->flags().isCrouching);
}

// The wall 0.55 m behind: the camera comes in too close for a view past the head, and rises.
TEST(CameraPullInTest, PulledInCloseTheCameraRisesOverTheShoulderUnderTheCeiling) {
    for (float ceiling : {4.0f, 1.8f}) {
        auto game = WallBehind();
        Wall(*game).transform().SetPosition(Vec3(0.0f, 1.5f, -0.65f));
        GameObject& top = game->runtime().scene().CreateObject("Ceiling");
        top.transform().SetPosition(Vec3(0.0f, game->rig().transform().position().y + ceiling + 0.1f, 0.0f));
        top.AddComponent<BoxCollider>()->size = Vec3(8.0f, 0.2f, 8.0f);
        game->Frames(10);
        float rise = game->rig().pivot->localPosition().y - 1.6f;
        if (ceiling > 3.0f) EXPECT_NEAR(rise, 0.45f * (1.0f - (0.55f - 0.12f) / 1.0f), 0.02f);
        else EXPECT_NEAR(rise, ceiling - 1.6f - 0.12f, 0.02f) << "as high as the ceiling lets it";
        EXPECT_TRUE(CameraStandsClear(game->rig()));

        // Once the way clears, the camera eases back out and down.
        Wall(*game).SetActive(false);
        game->RunUntil(2.0);
        EXPECT_FLOAT_EQ(game->rig().pivot->localPosition().y, 1.6f);
        EXPECT_FLOAT_EQ(game->rig().camTrans->localPosition().z, -2.8f);
    }
}

// With no shoulder offset and no room to rise, a wall close behind puts the camera inside the
// player: he is left out of the view (his shadow stays) until the camera is out of him again.
TEST(CameraPullInTest, TheCameraInsideThePlayersBodyLeavesHimOutOfTheViewUntilItIsOut) {
    auto game = WallBehind();
    game->rig().values->normalX = 0.0f;
    game->rig().values->riseHeight = 0.0f;
    Wall(*game).transform().SetPosition(Vec3(0.0f, 1.5f, -0.45f));
    game->Frames(3);
    EXPECT_LT(CameraDistance(*game), 0.3f);
    EXPECT_FALSE(game->camera().cullingMask.Contains(8));
    EXPECT_TRUE(CameraStandsClear(game->rig()));

    Wall(*game).SetActive(false);
    game->Frames(10);
    EXPECT_TRUE(game->camera().cullingMask.Contains(8));
    EXPECT_EQ(game->camera().cullingMask, LayerMask::Everything()) << "the other layers untouched";
}

// Out of his body but close to it, with no room to rise, the camera would see nothing but the
// back of his head (or his face, had he turned to it; his body is as round one way as the
// other): he is left out of the view within 0.3 m of his body, drawn beyond, and kept in the
// middle part of the picture all the while.
TEST(CameraPullInTest, TheCameraNearAnyPartOfHisBodyLeavesHimOutOfTheView) {
    struct Case {
        float wall;  // the wall's middle, behind the camera (0.2 m thick)
        bool hidden;
    };
    const Case cases[] = {{-0.64f, true}, {-0.72f, true}, {-0.92f, false}, {-1.1f, false}};
    for (const Case& c : cases) {
        auto game = WallBehind();
        game->rig().values->normalX = 0.0f;
        game->rig().values->riseHeight = 0.0f;
        Wall(*game).transform().SetPosition(Vec3(0.0f, 1.5f, c.wall));
        game->Frames(10);
        SCOPED_TRACE(testing::Message() << "wall at " << c.wall << ", the camera " << CameraToBody(game->rig())
                                        << " m from his body");
        EXPECT_EQ(TargetDrawn(game->rig()), !c.hidden);
        EXPECT_TRUE(TargetHiddenOnlyWhenNear(game->rig()));
        EXPECT_TRUE(TargetInView(game->rig()));
        EXPECT_TRUE(CameraLooksPastTheHead(game->rig()));
    }
}

TEST(CameraPullInTest, OffTheRigKeepsTheConfiguredDistanceThroughAWall) {
    auto game = WallBehind("0.0 axis Vertical -1\n");
    game->rig().values->pullIn = false;
    game->RunUntil(1.0);
    EXPECT_FLOAT_EQ(game->rig().camTrans->localPosition().z, -2.8f);
    EXPECT_LT(game->rig().camTrans->position().z, kWallFace);
}

TEST(CameraPullInTest, TheShippedCameraLooksUpFromAboveTheFloor) {
    // The shipped tuning alone keeps the camera above the floor, standing and crouched.
    auto game = PlayerScenario::OnTestRange("0.0 axis \"Mouse Y\" 3\n1.0 press Jump\n");
    ASSERT_TRUE(game->loaded());
    game->rig().values->pullIn = false;
    game->RunUntil(0.9);
    EXPECT_GT(game->rig().camTrans->position().y, 0.15f);
    game->RunUntil(2.0);
    ASSERT_TRUE(game->flags().isCrouching);
    EXPECT_GT(game->rig().camTrans->position().y, 0.15f);
}

}  // namespace
}  // namespace hb::test
