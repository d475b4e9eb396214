#include "tests/animation/ShippedCharacter.h"

#include "engine/log/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hb::test {
namespace {

using Bone = HumanBodyBones;

// The clips a state plays: its own, or its blend tree's.
std::vector<const AnimationClip*> ClipsOf(const AnimatorState& state) {
    std::vector<const AnimationClip*> clips;
    if (state.clip) clips.push_back(state.clip.get());
    if (state.blendTree)
        for (const BlendTree::Child& child : state.blendTree->children) clips.push_back(child.clip.get());
    return clips;
}

bool AnimatesAHumanoid(const AnimatorController& controller) {
    for (const AnimatorControllerLayer& layer : controller.layers)
        for (const AnimatorState& state : layer.states)
            for (const AnimationClip* clip : ClipsOf(state))
                for (int bone = 0; bone < kHumanBoneCount; ++bone)
                    if (clip->Animates(static_cast<Bone>(bone))) return true;
    return false;
}

// How far a clip turns an upper arm from the rig's rest, where the arms stand straight out to the
// sides, at `time`; the shoulder's own turn counts too.
float ArmTurnFromRest(const AnimationClip& clip, Bone shoulder, Bone upperArm, float time) {
    Vec3 rest = upperArm == Bone::LeftUpperArm ? -kRight : kRight;
    Quat turn = clip.SampleBone(shoulder, time) * clip.SampleBone(upperArm, time);
    return Vector::Angle(rest, turn * rest);
}

// Every state of the shipped characters' controllers shows a pose of its own: no clip holds an
// arm out to the side as the rig rests (a bone a clip leaves out stays at rest on its layer, so a
// one-armed clip holds the other arm out), and only layers above the base leave the pose to the
// layers below with an empty state.
TEST(ShippedPoses, NoStateHoldsAnArmOutAsTheRigRests) {
    AssetDatabase assets(AssetDatabase::DefaultRoot());
    int characters = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets.Root() / "animation/controllers")) {
        std::string name = "animation/controllers/" + entry.path().filename().string();
        auto controller = AnimatorScene::Load<AnimatorController>(assets, name);
        if (!controller || !AnimatesAHumanoid(*controller)) continue;
        ++characters;
        for (size_t layer = 0; layer < controller->layers.size(); ++layer) {
            for (const AnimatorState& state : controller->layers[layer].states) {
                SCOPED_TRACE(name + ": " + controller->layers[layer].name + "/" + state.name);
                if (!state.hasMotion()) {
                    EXPECT_GT(layer, 0u) << "the base layer must show a pose";
                    continue;
                }
                for (const AnimationClip* clip : ClipsOf(state)) {
                    for (int step = 0; step <= 8; ++step) {
                        float time = clip->length * static_cast<float>(step) / 8.0f;
                        EXPECT_GT(ArmTurnFromRest(*clip, Bone::LeftShoulder, Bone::LeftUpperArm, time), 40.0f)
                            << "left arm at " << time << " s";
                        EXPECT_GT(ArmTurnFromRest(*clip, Bone::RightShoulder, Bone::RightUpperArm, time), 40.0f)
                            << "right arm at " << time << " s";
                    }
                }
            }
        }
    }
    EXPECT_EQ(characters, 4) << "the player, the two guards and the skydiver";
}

// The take-down as the player's controller and the guard's play it: the player stands one unit
// behind the guard (the take-down holds him there) and both get "takeDownType" 0.
TEST(ShippedPoses, TakeDownHoldsTheGuardByTheNeck) {
    ShippedCharacter player("animation/controllers/Player.json");
    ShippedCharacter guard("animation/controllers/Guard.json", "templates/GuardModel.json");
    player.world.Frames(1);
    guard.world.Frames(1);
    player.animator->SetInteger("takeDownType", 0);
    guard.animator->SetInteger("takeDownType", 0);
    player.SecondsUntil(2, 0.5f);
    guard.SecondsUntil(2, 0.5f);
    ASSERT_EQ(player.animator->GetCurrentAnimatorStateInfo(2).name, "TakeDown");
    ASSERT_EQ(guard.animator->GetCurrentAnimatorStateInfo(2).name, "TakeDownVictim");

    const Vec3 behind(0.0f, 0.0f, 1.0f);  // the guard's frame seen from the player's
    Vec3 neck = guard.Bone(Bone::Neck);
    for (Bone hand : {Bone::LeftHand, Bone::RightHand}) {
        EXPECT_LT(Vector::Distance(player.Bone(hand), neck + behind), 0.3f) << "the player's arms round the neck";
        EXPECT_LT(Vector::Distance(guard.Bone(hand), neck), 0.25f) << "the guard's hands at his throat";
    }
    EXPECT_LT(guard.Bone(Bone::Head).z, guard.Bone(Bone::Hips).z) << "pulled back off balance";
}

// The skydiver falls face down, tracks head first with the stick forward ("vertical" 1), and
// hangs upright under the canopy once "glide" is set.
TEST(ShippedPoses, SkydiverFallsFaceDownThenHangsUnderTheCanopy) {
    ShippedCharacter diver("animation/controllers/Skydive.json");
    auto body = [&] { return diver.Bone(Bone::Neck) - diver.Bone(Bone::Hips); };
    // How far the hands reach past the shoulders towards the head.
    auto reach = [&] {
        Vec3 up = Vector::Normalized(body());
        return glm::dot(diver.Bone(Bone::RightHand) - diver.Bone(Bone::RightUpperArm), up);
    };
    diver.world.Run(0.5);
    EXPECT_LT(std::abs(body().y), 0.4f * glm::length(body())) << "lying on the air";
    EXPECT_GT(body().z, 0.0f) << "head first";
    EXPECT_GT(reach(), 0.1f) << "arms up beside the head";

    diver.animator->SetFloat("vertical", 1.0f);
    diver.world.Run(0.5);
    EXPECT_LT(reach(), -0.2f) << "arms swept back along the body";

    diver.animator->SetTrigger("glide");
    diver.world.Run(1.0);
    EXPECT_EQ(diver.animator->GetCurrentAnimatorStateInfo(0).name, "Glide");
    EXPECT_GT(body().y, 0.9f * glm::length(body())) << "upright";
    EXPECT_GT(diver.Bone(Bone::RightHand).y, diver.Bone(Bone::Head).y) << "hands up on the lines";
}

// An attacking armed guard ("attack" set) holds the gun out in both hands, pointing where he faces.
TEST(ShippedPoses, ArmedGuardAimsTheGunWhereHeFaces) {
    CapturingLogSink log;  // the clips' "Fire" events find no receiver here
    ShippedCharacter guard("animation/controllers/GuardArmed.json", "templates/GuardArmedModel.json");
    guard.world.Frames(1);
    guard.animator->SetBool("attack", true);
    guard.world.Run(0.5);
    ASSERT_EQ(guard.animator->GetCurrentAnimatorStateInfo(1).name, "Aim");

    Transform* gun = guard.animator->GetBoneTransform(Bone::RightHand)->Find("GUN");
    ASSERT_NE(gun, nullptr);
    Vec3 aim = guard.root->transform().InverseTransformDirection(gun->forward());
    EXPECT_GT(aim.z, 0.9f) << "the barrel points ahead";
    Vec3 hand = guard.Bone(Bone::RightHand);
    EXPECT_GT(hand.z - guard.Bone(Bone::Chest).z, 0.35f) << "the arm held out in front";
    EXPECT_GT(hand.y, guard.Bone(Bone::Chest).y) << "at shoulder height";
    EXPECT_LT(Vector::Distance(guard.Bone(Bone::LeftHand), hand), 0.15f) << "the left hand under the right";

    guard.animator->SetBool("attack", false);
    guard.world.Run(0.5);
    EXPECT_LT(guard.Bone(Bone::RightHand).y, guard.Bone(Bone::Hips).y + 0.2f) << "the arm down again";
}

}  // namespace
}  // namespace hb::test
