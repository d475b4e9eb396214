/*
 * Checks how root motion moves a body and how IK bends an arm or turns the head. The root motion
 * tests load a scene with prepared objects and start their "Walk" state by hand. The IK tests
 * build a RigScene, whose probe hands its fields to the animator in the IK pass, so a target has
 * to be set before the frame whose bones are then read.
 */
#include "tests/animation/AnimationProbes.h"
#include "tests/animation/AnimatorScene.h"

#include "engine/data/Template.h"
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <vector>

namespace hb::test {
namespace {

TEST(RootMotion, MovesTheBodyByTheClipsRootCurve) {
    AnimatorScene world;
    ASSERT_TRUE(world.runtime().LoadSceneNow(Fixture("animation/scenes/RootMotion.json").string()));
    GameObject* hooked = world.scene().Find("Hooked");
    GameObject* builtin = world.scene().Find("Builtin");
    GameObject* still = world.scene().Find("Still");
    for (GameObject* object : {hooked, builtin, still}) object->GetComponent<Animator>()->Play("Walk");

    world.Run(0.5);
    // Facing +X, the clip's 2 m forward over 1 s go along +X; half of it so far.
    EXPECT_LT(Vector::Distance(hooked->transform().position(), Vec3(1.0f, 0.0f, 0.0f)), 1e-4f);
    // 1.5 s have now passed and the 1 s clip is over. Its held end adds no more motion, so the
    // body stands at 2 m, not 3.
    world.Run(1.0);
    EXPECT_LT(Vector::Distance(hooked->transform().position(), Vec3(2.0f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_GT(hooked->GetComponent<RootMotionBody>()->moves, 0);

    // "Builtin" gets the same 2 m, from z 5 to 7, without a RootMotionBody reading the delta.
    // "Still" plays the clip too but must not move at all.
    EXPECT_LT(Vector::Distance(builtin->transform().position(), Vec3(0.0f, 0.0f, 7.0f)), 1e-4f);
    EXPECT_LT(Vector::Distance(still->transform().position(), Vec3(0.0f, 0.0f, 10.0f)), 1e-6f);
}

TEST(RootMotion, StopsWithTheDisabledAnimator) {
    AnimatorScene world;
    ASSERT_TRUE(world.runtime().LoadSceneNow(Fixture("animation/scenes/RootMotion.json").string()));
    GameObject* builtin = world.scene().Find("Builtin");
    auto* animator = builtin->GetComponent<Animator>();
    animator->Play("Walk");
    // A quarter of the 1 s clip is 0.5 m, which takes the body from z 5 to 5.5.
    world.Run(0.25);
    animator->SetEnabled(false);
    float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    world.Run(0.5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_LT(Vector::Distance(builtin->transform().position(), Vec3(0.0f, 0.0f, 5.5f)), 1e-4f);
    // Playback goes on from where it stopped instead of catching up the disabled half second:
    // another 0.25 s adds 0.5 m and gives 6.0.
    animator->SetEnabled(true);
    world.Run(0.25);
    EXPECT_LT(Vector::Distance(builtin->transform().position(), Vec3(0.0f, 0.0f, 6.0f)), 1e-4f);
}

// The shipped rig with an animator whose only layer asks for IK, and the probe that answers.
struct RigScene {
    AnimatorScene world;
    // A second database, because the rig lies under the default asset root while the controller
    // comes from the fixtures of `world`.
    AssetDatabase shipped{AssetDatabase::DefaultRoot()};
    // These point into the scene of `world` and are valid only while that scene keeps the rig.
    GameObject* rig = nullptr;
    Animator* animator = nullptr;
    IKProbe* probe = nullptr;

    RigScene() {
        auto rigTemplate = AnimatorScene::Load<Template>(shipped, "animation/HumanoidRig.json");
        rig = &world.scene().Instantiate(rigTemplate->root());
        animator = rig->GetComponent<Animator>();
        animator->runtimeAnimatorController =
            AnimatorScene::Load<AnimatorController>(world.runtime().assets(), "controllers/IK.json");
        probe = rig->AddComponent<IKProbe>();
    }

    // World rotations in the order of HumanBodyBones, so two results can be compared index by
    // index. Every bone has to be mapped, as the pointers are not checked.
    std::vector<Quat> BoneRotations() {
        std::vector<Quat> rotations;
        for (int i = 0; i < kHumanBoneCount; ++i)
            rotations.push_back(animator->GetBoneTransform(static_cast<HumanBodyBones>(i))->rotation());
        return rotations;
    }
};

TEST(InverseKinematics, HandGoalWithinReachIsMet) {
    RigScene scene;
    Transform* shoulder = scene.animator->GetBoneTransform(HumanBodyBones::RightUpperArm);
    ASSERT_NE(shoulder, nullptr);
    // The offsets are about 0.41 to 0.46 long, in different directions from the shoulder, so the
    // elbow has to bend a different way for each.
    const std::vector<Vec3> offsets = {{0.2f, -0.2f, 0.3f}, {0.0f, 0.0f, 0.45f}, {0.35f, 0.2f, -0.1f}, {0.1f, -0.45f, 0.05f}};
    for (const Vec3& offset : offsets) {
        scene.probe->handTarget = shoulder->position() + offset;
        // A single frame must reach the goal; the solution may not creep towards it over several.
        scene.world.Frames(1);
        Vec3 hand = scene.animator->GetBoneTransform(HumanBodyBones::RightHand)->position();
        EXPECT_LT(Vector::Distance(hand, scene.probe->handTarget), 0.01f) << "offset " << offset.x << " " << offset.y
                                                                         << " " << offset.z;
    }
    EXPECT_EQ(scene.probe->layersAsked.front(), 0);
}

TEST(InverseKinematics, HandGoalOutOfReachStretchesTowardsIt) {
    RigScene scene;
    Transform* shoulder = scene.animator->GetBoneTransform(HumanBodyBones::RightUpperArm);
    scene.probe->handTarget = shoulder->position() + Vec3(0.0f, 0.0f, 3.0f);
    scene.world.Frames(1);
    Vec3 hand = scene.animator->GetBoneTransform(HumanBodyBones::RightHand)->position();
    // The target is 3 units ahead, too far to touch, so only the direction of the arm is checked,
    // to within one degree.
    EXPECT_LT(Vector::Angle(hand - shoulder->position(), kForward), 1.0f);
}

TEST(InverseKinematics, LookAtWeightZeroLeavesThePose) {
    RigScene scene;
    // The probe's hand weight starts at 1 with a target at the origin. Zero keeps the arm out of
    // it, so the first frame gives the purely animated pose.
    scene.probe->handWeight = 0.0f;
    scene.world.Frames(1);
    std::vector<Quat> animated = scene.BoneRotations();
    scene.probe->lookTarget = Vec3(3.0f, 2.0f, 1.0f);
    scene.probe->lookWeight = 0.0f;
    scene.world.Frames(1);
    std::vector<Quat> after = scene.BoneRotations();
    for (size_t i = 0; i < after.size(); ++i) EXPECT_LT(Rotation::Angle(after[i], animated[i]), 1e-3f) << i;

    // The same target at full weight has to turn the head, which shows that the target itself was
    // effective and only the weight held it back.
    scene.probe->lookWeight = 1.0f;
    scene.world.Frames(1);
    Transform* head = scene.animator->GetBoneTransform(HumanBodyBones::Head);
    EXPECT_LT(Vector::Angle(head->forward(), scene.probe->lookTarget - head->position()), 0.5f);
}

TEST(Avatar, HandedOverToAnotherAnimatorFindsTheSameBones) {
    RigScene scene;
    GameObject& holder = scene.world.scene().CreateObject("Holder");
    // Puts the rig's bones beneath the new animator's object. Until it is given the avatar it
    // still finds none of them.
    scene.rig->transform().SetParent(&holder.transform());
    auto* owner = holder.AddComponent<Animator>();
    EXPECT_EQ(owner->GetBoneTransform(HumanBodyBones::Head), nullptr);
    owner->avatar = scene.animator->avatar;
    EXPECT_TRUE(owner->isHuman());
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBodyBones>(i);
        Transform* found = owner->GetBoneTransform(bone);
        ASSERT_NE(found, nullptr) << HumanBoneName(bone);
        // Must be the very same transform, not merely one of the same name.
        EXPECT_EQ(found, scene.animator->GetBoneTransform(bone));
        EXPECT_EQ(found->gameObject().name, HumanBoneName(bone));
    }
}

}  // namespace
}  // namespace hb::test
