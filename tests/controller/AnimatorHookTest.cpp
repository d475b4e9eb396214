#include "tests/controller/PlayerScenario.h"

#include "combat/WeaponHook.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// The shipped test level with the real player: its animator runs the IK and root-motion hooks.
// Frames start at 1/60 s and then every 1/31 s, so a look event at 1.0 s and its end at 1.03 s
// fall into the frame that starts at 1.017 s alone. The aim point follows the view a frame later,
// as it is placed before the camera turns.
class AnimatorHookTest : public ::testing::Test {
protected:
    void Start(const std::string& script) {
        game = PlayerScenario::OnTestRange(script);
        ASSERT_TRUE(game->loaded());
        game->Frames(1);
        game->Hold("weapons/Pistol.json");
    }
    AnimatorHook& hook() { return *game->player().animHook; }

    std::unique_ptr<PlayerScenario> game;
};

TEST_F(AnimatorHookTest, TurningTheViewPast40DegreesDropsTheAimUntilThePlayerHasTurned) {
    Start("0.1 press Fire2\n1.0 axis \"Mouse X\" 30\n1.03 axis \"Mouse X\" 0\n");
    game->RunUntil(1.0);
    ASSERT_TRUE(game->flags().isAiming);
    EXPECT_GT(hook().m_h_weight, 0.99f);
    game->Frames(2);  // the view turns by 60 degrees, the aim point follows
    EXPECT_FALSE(game->flags().isAiming);
    EXPECT_LT(hook().m_h_weight, 0.8f);
    game->Frames(10);
    EXPECT_TRUE(game->flags().isAiming);
    EXPECT_GT(hook().m_h_weight, 0.9f);
}

TEST_F(AnimatorHookTest, WithTheAimPointBehindThePlayerTheLookWeightEasesToZero) {
    Start("1.0 axis \"Mouse X\" 30\n1.03 axis \"Mouse X\" 0\n");
    game->RunUntil(1.0);
    EXPECT_GT(hook().l_weight, 0.98f);
    EXPECT_FLOAT_EQ(hook().b_weight, 0.2f);
    game->Frames(1);  // the view turns round; a standing player keeps its facing
    float before = hook().l_weight;
    game->Frames(1);
    EXPECT_NEAR(hook().l_weight, before * (1.0f - 4.0f * kFrame), 1e-4f);
    game->RunUntil(2.5);
    EXPECT_LT(hook().l_weight, 0.01f);
}

TEST_F(AnimatorHookTest, TheLeftHandTakesTheEquippedWeaponsGripAndLetsGoOfItOnAChange) {
    // The test range's quest arms the player: the pistol is equipped with its model's grip.
    game = PlayerScenario::OnTestRange("");
    ASSERT_TRUE(game->loaded());
    game->Frames(2);
    const auto& pistol = game->player().w_manager.curWeapon;
    ASSERT_TRUE(pistol && pistol->weaponHook);
    ASSERT_TRUE(hook().l_h_target);
    EXPECT_EQ(hook().l_h_target.get(), pistol->weaponHook->lefhandIK.get());
    EXPECT_FLOAT_EQ(hook().o_h_weight, 1.0f);
    hook().DisableBothIK();
    game->Frames(1);
    EXPECT_FLOAT_EQ(hook().o_h_weight, 0.0f);
    hook().EnableBothIK();

    // A weapon without a grip leaves the left hand free instead of holding the old weapon's.
    game->Hold("weapons/Pistol.json");
    game->Frames(1);
    EXPECT_FALSE(hook().l_h_target);
    EXPECT_FLOAT_EQ(hook().o_h_weight, 0.0f);
}

TEST_F(AnimatorHookTest, DuringAnActionTheAnimationMovesTheBodyAndIKIsOff) {
    Start("0.1 press Fire2\n");
    game->RunUntil(1.0);
    GameObject& grip = game->runtime().scene().CreateObject("Grip");
    hook().l_h_target = &grip.transform();
    game->flags().isInteracting = true;
    game->player().anim->SetInteger("takeDownType", 0);  // the take-down starts, as the player's action does
    game->player().anim->CrossFade("TakeDown", 0.0f, 2);
    game->Frames(10);
    EXPECT_FLOAT_EQ(hook().m_h_weight, 0.0f);
    EXPECT_FLOAT_EQ(hook().o_h_weight, 0.0f);
    EXPECT_FLOAT_EQ(hook().l_weight, 0.0f);
    Vec3 rootMotion = game->player().anim->deltaPosition() / kFrame;
    EXPECT_GT(glm::length(rootMotion), 0.01f);
    EXPECT_NEAR(glm::distance(game->body().velocity(), rootMotion), 0.0f, 0.3f);
}

TEST_F(AnimatorHookTest, TheAnimatorSeesGroundedWhileThePlayerIsInTheAir) {
    Start("");
    game->RunUntil(0.5);
    EXPECT_FALSE(game->player().anim->GetBool("grounded"));
    game->player().transform().SetPosition(Vec3(0.0f, 5.0f, -2.0f));
    game->Frames(3);
    EXPECT_FALSE(game->flags().onGround);
    EXPECT_TRUE(game->player().anim->GetBool("grounded"));
}

// On the flat fixture, whose player has no animator: the recoil runs in the input handler's frame.
TEST(RecoilTest, ASecondShotRestartsTheRecoilAndTheEndValuesStay) {
    PlayerScenario game;
    game.Frames(1);
    game.Hold("weapons/Pistol.json");
    AnimatorHook& hook = *game.player().animHook;
    Transform& hand = *hook.r_h_target;
    Vec3 base = hand.localPosition();
    EXPECT_NEAR(glm::distance(base, Vec3(-0.1f, -0.05f, 0.5f)), 0.0f, 1e-5f);

    hook.RecoilAnim();
    game.Frames(3);  // about 0.1 s
    EXPECT_NEAR(hook.recoilT, 3 * 5.0f * kFrame, 1e-4f);
    hook.RecoilAnim();
    EXPECT_FLOAT_EQ(hook.recoilT, 0.0f);
    game.Frames(1);
    EXPECT_NEAR(hook.recoilT, 5.0f * kFrame, 1e-5f);
    game.Frames(5);  // 6 frames: 0.19 s, still playing
    EXPECT_TRUE(hook.recoilIsInit);
    game.Frames(1);
    EXPECT_FALSE(hook.recoilIsInit);
    EXPECT_FLOAT_EQ(hook.recoilT, 1.0f);
    EXPECT_NEAR(hand.localPosition().z, base.z - 0.02f, 1e-5f);
    EXPECT_NEAR(Mathf::DeltaAngle(hook.baseRotation.x, hand.localEulerAngles().x), 90.0f * -0.05f, 1e-3f);
    game.Frames(5);
    EXPECT_NEAR(hand.localPosition().z, base.z - 0.02f, 1e-5f);
}

TEST(ChangeStateIntTest, EnteringTheStateSetsTheTakeDownType) {
    Runtime runtime(ScriptedOptions(""));
    std::string error;
    auto controller = runtime.assets().Load<AnimatorController>("TakeDownStates.json", error);
    ASSERT_TRUE(controller) << error;
    Animator& animator = *runtime.scene().CreateObject("Guard").AddComponent<Animator>();
    animator.runtimeAnimatorController = controller;
    runtime.FixedRateFrame();
    EXPECT_EQ(animator.GetInteger("takeDownType"), 0);
    animator.Play("Finish");
    runtime.FixedRateFrame();
    EXPECT_EQ(animator.GetInteger("takeDownType"), 66);
}

// Aiming the pistol in a few poses: the hands end on their targets (the right on the aim pivot's
// target, the left on the weapon's grip), not short of them.
TEST_F(AnimatorHookTest, AimingHandsEndOnTheirTargets) {
    const std::pair<const char*, const char*> poses[] = {
        {"level", ""},
        {"looking up", "1.0 axis \"Mouse Y\" 8\n1.1 axis \"Mouse Y\" 0\n"},
        {"looking down", "1.0 axis \"Mouse Y\" -8\n1.1 axis \"Mouse Y\" 0\n"},
        {"crouched", "0.5 press Jump\n0.6 release Jump\n"},
        {"turning", "1.0 axis \"Mouse X\" 3\n"},
    };
    for (const auto& [pose, script] : poses) {
        SCOPED_TRACE(pose);
        game.reset();  // one runtime at a time
        game = PlayerScenario::OnTestRange(std::string("0.1 press Fire2\n") + script);
        ASSERT_TRUE(game->loaded());
        game->RunUntil(1.6);
        ASSERT_TRUE(game->flags().isAiming);
        ASSERT_GT(hook().m_h_weight, 0.99f);
        Animator& animator = *game->player().anim;
        Vec3 right = animator.GetBoneTransform(HumanBodyBones::RightHand)->position();
        EXPECT_LT(Vector::Distance(right, hook().r_h_target->position()), 0.03f);
        ASSERT_TRUE(hook().l_h_target);
        Vec3 left = animator.GetBoneTransform(HumanBodyBones::LeftHand)->position();
        EXPECT_LT(Vector::Distance(left, hook().l_h_target->position()), 0.03f);
    }
}

}  // namespace
}  // namespace hb::test
