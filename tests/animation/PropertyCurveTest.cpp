// Clips that animate user-interface properties: an object's local position and scale and its
// canvas group's alpha, through plays and cross-fades.
#include "engine/ui/CanvasGroup.h"
#include "tests/animation/AnimatorScene.h"

namespace hb::test {
namespace {

TEST(PropertyCurves, PlaysAndCrossFadesWriteAlphaPositionAndScale) {
    AnimatorScene world;
    Animator& animator = world.Make("Panel", "controllers/Panel.json", false);
    auto& group = *animator.gameObject().AddComponent<CanvasGroup>();
    Transform& dial = *animator.transform().Find("Dial");

    world.Run(0.5);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(dial.localPosition().y, -20.0f, 1e-4f);
    EXPECT_NEAR(dial.localScale().x, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(dial.localScale().z, 1.0f);

    // Half-way through a fade to a clip that animates only the alpha, the alpha is the mean of
    // both and the dial follows the only clip that moves it.
    animator.CrossFadeInFixedTime("Hide", 0.5f);
    world.Run(0.25);
    EXPECT_NEAR(group.alpha, 0.5f * 0.75f + 0.5f * 0.75f, 1e-4f);
    EXPECT_NEAR(dial.localPosition().y, -40.0f * 0.25f, 1e-3f);
    world.Run(1.0);
    EXPECT_NEAR(group.alpha, 0.0f, 1e-5f);

    dial.SetLocalScale(Vec3(2.0f));
    group.alpha = 0.3f;
    animator.Play("Still", 0);
    world.Run(0.25);
    EXPECT_FLOAT_EQ(group.alpha, 0.3f) << "a state that does not animate them leaves them as they are";
    EXPECT_EQ(dial.localScale(), Vec3(2.0f));
}

}  // namespace
}  // namespace hb::test
