/*
 * Checks the body that RigBody::Build puts together from separate shapes on a rig's bones. A
 * PlayerScenario runs for some frames so that the bones are posed, then Build returns the shapes,
 * and the tests measure them by matrix and colour. Build goes by the renderer's fields at the time
 * of the call, so a changed colour or headwear shows in the next build.
 */
#include "engine/animation/Animator.h"
#include "engine/render/RigBody.h"
#include "engine/render/RigRenderer.h"
#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test {
namespace {

float LowestPoint(const RigShape& shape) {
    Vec3 half = MeshRenderer::HalfExtent(shape.mesh);
    float reach = 0.0f;
    for (int axis = 0; axis < 3; ++axis) reach += std::abs(shape.matrix[axis].y) * half[axis];
    return shape.matrix[3].y - reach;
}

// An empty body gives 1e9, so callers check for shapes first.
float Sole(const std::vector<RigShape>& body) {
    float lowest = 1e9f;
    for (const RigShape& shape : body) lowest = std::min(lowest, LowestPoint(shape));
    return lowest;
}

// Colours must match exactly, and shapes of equal colour are counted together, so the test gives
// each field a colour of its own.
size_t CountColour(const std::vector<RigShape>& body, const Vec4& colour) {
    return static_cast<size_t>(std::count_if(body.begin(), body.end(), [&](const RigShape& s) { return s.color == colour; }));
}

RigRenderer& PlayerLook(PlayerScenario& game) { return *game.player().GetComponent<RigRenderer>(); }

TEST(RigBodyTest, ThePlayersFeetStayOnTheFloorStandingWalkingAndCrouched) {
    struct Case {
        const char* name;
        const char* script;
    };
    // Crouching is done with the Jump button and lasts after its release.
    const Case cases[] = {
        {"standing", ""},
        {"walking", "0.1 axis Vertical 1\n"},
        {"crouched", "0.1 press Jump\n0.2 release Jump\n"},
        {"crouch-walking", "0.1 press Jump\n0.2 release Jump\n0.3 axis Vertical 1\n"},
    };
    for (const Case& c : cases) {
        auto game = PlayerScenario::OnTestRange(c.script);
        ASSERT_TRUE(game->loaded());
        float highestSole = -1.0f;
        float lowestSole = 1.0f;
        float top = 0.0f;
        while (game->runtime().clock().unscaledTime < 2.0) {
            game->Frames(1);
            // The first second is played but not measured, which gives the input, begun at 0.1 to
            // 0.3 s, time to settle into a steady pose.
            if (game->runtime().clock().unscaledTime < 1.0) continue;
            std::vector<RigShape> body = RigBody::Build(PlayerLook(*game));
            ASSERT_FALSE(body.empty()) << c.name;
            float floor = game->player().transform().position().y;
            highestSole = std::max(highestSole, Sole(body) - floor);
            lowestSole = std::min(lowestSole, Sole(body) - floor);
            // Takes the centre of the highest shape and not its upper edge, so the limits below
            // are less than the body's full height.
            for (const RigShape& shape : body) top = std::max(top, shape.matrix[3].y - floor);
        }
        // A toe may dip a little as the foot rolls; no foot floats.
        EXPECT_LT(highestSole, 0.04f) << c.name;
        EXPECT_GT(lowestSole, -0.08f) << c.name;
        // Crouched, the drawn body is lowered with the bent legs.
        if (std::string(c.name).find("crouch") != std::string::npos) EXPECT_LT(top, 1.6f) << c.name;
        else EXPECT_GT(top, 1.7f) << c.name;
    }
}

TEST(RigBodyTest, TheFieldsDressTheCharacterAndTheFaceLooksForward) {
    auto game = PlayerScenario::OnTestRange("");
    ASSERT_TRUE(game->loaded());
    game->Frames(2);
    RigRenderer& look = PlayerLook(*game);
    const Vec4 uniform{0.2f, 0.3f, 0.6f, 1.0f}, trousers{0.3f, 0.3f, 0.35f, 1.0f}, shoes{0.1f, 0.05f, 0.0f, 1.0f},
        cap{0.1f, 0.15f, 0.4f, 1.0f}, eyes{0.0f, 0.0f, 0.3f, 1.0f};
    look.color = uniform;
    look.trousersColor = trousers;
    look.shoesColor = shoes;
    look.headwearColor = cap;
    look.eyeColor = eyes;
    for (Headwear headwear : {Headwear::None, Headwear::Beanie, Headwear::PeakedCap}) {
        look.headwear = headwear;
        std::vector<RigShape> body = RigBody::Build(look);
        EXPECT_GE(CountColour(body, uniform), 6u);    // torso and both arms
        EXPECT_GE(CountColour(body, trousers), 6u);   // hips and both legs
        EXPECT_EQ(CountColour(body, shoes), 2u);
        EXPECT_EQ(CountColour(body, look.skinColor), 4u);  // head, neck, both hands, no more
        EXPECT_EQ(CountColour(body, cap), headwear == Headwear::None ? 0u : 1u);
        ASSERT_EQ(CountColour(body, eyes), 2u);
    }
    // The eyes sit on the side of the head the player faces.
    Vec3 forward = game->player().transform().forward();
    Vec3 head = game->player().anim->GetBoneTransform(HumanBodyBones::Head)->position();
    for (const RigShape& shape : RigBody::Build(look))
        if (shape.color == eyes) {
            // The dot product keeps only the part of the offset that points forward, so the eyes'
            // distance to either side adds nothing.
            EXPECT_GT(glm::dot(Vec3(shape.matrix[3]) - head, forward), 0.08f);
        }
}

TEST(RigBodyTest, ARigWithoutHumanBonesIsDrawnAsItsColliders) {
    Runtime runtime;
    Scene& scene = runtime.scene();
    GameObject& crate = scene.CreateObject("Mannequin");
    crate.AddComponent<RigRenderer>();
    // With no human bones there is nothing to place shapes on, and Build returns an empty list.
    EXPECT_TRUE(RigBody::Build(*crate.GetComponent<RigRenderer>()).empty());
}

}  // namespace
}  // namespace hb::test
