#pragma once

#include "tests/animation/AnimatorScene.h"

#include "engine/data/Template.h"

#include <string>

namespace hb::test {

// A shipped character model animated by a shipped controller, set up the way the player and the
// guards set up theirs: the model's own animator hands its skeleton to one animator on the
// character's root object and goes.
struct ShippedCharacter {
    AnimatorScene world;
    AssetDatabase shipped{AssetDatabase::DefaultRoot()};
    GameObject* root = nullptr;
    Animator* animator = nullptr;

    explicit ShippedCharacter(const std::string& controller, const std::string& model = "animation/HumanoidRig.json") {
        auto rig = AnimatorScene::Load<Template>(shipped, model);
        root = &world.scene().CreateObject("Character");
        world.scene().Instantiate(rig->root(), &root->transform());
        animator = root->AddComponent<Animator>();
        animator->runtimeAnimatorController = AnimatorScene::Load<AnimatorController>(shipped, controller);
        Animator* own = nullptr;
        for (Animator* candidate : root->GetComponentsInChildren<Animator>())
            if (candidate != animator) own = candidate;
        animator->avatar = own->avatar;
        world.scene().Destroy(*own);
    }

    // Frames until `layer`'s current state passes `normalized`; the seconds that took.
    double SecondsUntil(int layer, float normalized) {
        double seconds = 0.0;
        while (animator->GetCurrentAnimatorStateInfo(layer).normalizedTime <= normalized && seconds < 10.0) {
            world.Frames(1);
            seconds += AnimatorScene::kFrame;
        }
        return seconds;
    }

    // Where a transform or bone is in the character's own frame: +z ahead, +y up, +x on the right hand's side.
    Vec3 Local(const Transform& transform) const {
        return root->transform().InverseTransformPoint(transform.position());
    }
    Vec3 Bone(HumanBodyBones bone) { return Local(*animator->GetBoneTransform(bone)); }
};

}  // namespace hb::test
