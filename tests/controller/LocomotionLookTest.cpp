#include "tests/controller/PlayerScenario.h"

#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

struct Gait {
    std::string state;
    float thighSwing = 0.0f;  // largest angle between the two thighs, degrees
    float lean = 0.0f;        // the chest's forward lean from upright, degrees
};

// The shipped player on the test level with `script` from 0.2 s; the base layer's state and the
// pose over the second second.
Gait Watch(const std::string& script) {
    auto game = PlayerScenario::OnTestRange(script);
    EXPECT_TRUE(game->loaded());
    game->RunUntil(1.0);
    Animator& animator = *game->player().anim;
    Transform& left = *animator.GetBoneTransform(HumanBodyBones::LeftUpperLeg);
    Transform& right = *animator.GetBoneTransform(HumanBodyBones::RightUpperLeg);
    Transform& chest = *animator.GetBoneTransform(HumanBodyBones::Chest);
    Gait gait;
    while (game->runtime().clock().unscaledTime < 2.0) {
        game->Frames(1);
        float between = glm::degrees(std::acos(std::clamp(glm::dot(left.up(), right.up()), -1.0f, 1.0f)));
        gait.thighSwing = std::max(gait.thighSwing, between);
        float lean = glm::degrees(std::acos(std::clamp(chest.up().y, -1.0f, 1.0f)));
        gait.lean = std::max(gait.lean, lean);
    }
    gait.state = animator.GetCurrentAnimatorStateInfo(0).name;
    return gait;
}

TEST(LocomotionLookTest, WalkingRunningAndCrouchingEachHaveTheirOwnGait) {
    Gait walk = Watch("0.2 axis Vertical 1\n");
    Gait run = Watch("0.2 axis Vertical 1\n0.2 press Fire3\n");
    Gait crouch = Watch("0.1 press Jump\n0.15 release Jump\n0.2 axis Vertical 1\n");

    EXPECT_EQ(walk.state, "Locomotion");
    EXPECT_EQ(run.state, "Run");
    EXPECT_EQ(crouch.state, "Crouch");
    // Full-stick walking is a walk, not the run's long stride.
    EXPECT_LT(walk.thighSwing, 55.0f);
    EXPECT_GT(run.thighSwing, walk.thighSwing + 20.0f);
    // Crouched, the body leans well forward; upright gaits lean little.
    EXPECT_LT(walk.lean, 10.0f);
    EXPECT_GT(crouch.lean, 20.0f);
}

}  // namespace
}  // namespace hb::test
