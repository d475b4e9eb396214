/*
 * Checks animation assets at three levels: the loader's errors for broken fixtures, the loading of
 * the shipped controllers and clips, and those controllers played on scene objects. Broken files
 * and the parameter test use the fixture folder, while the other tests load from the default asset
 * root. The playing tests set parameters or cross-fade, run frames, then read the state of a layer
 * or the rotation of an animated child.
 */
#include "tests/animation/AnimationProbes.h"
#include "tests/animation/AnimatorScene.h"
#include "tests/animation/ShippedCharacter.h"

#include "engine/log/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hb::test {
namespace {

// One broken fixture: its bare name, without folder or extension, and a fragment the error must
// contain, which starts with the path of the faulty element inside the file.
struct BadAsset {
    const char* file;
    const char* error;
};

TEST(AnimationAssets, BadFilesAreRejectedWithFileAndPlace) {
    const std::vector<BadAsset> cases = {
        {"unknown_clip", "/layers/0/states/0/clip: cannot load asset \"clips/Missing.json\""},
        {"unknown_parameter", "/layers/0/states/0/transitions/0/conditions/0/parameter: unknown parameter \"gone\""},
        {"unknown_state", "/layers/0/states/0/transitions/0/to: unknown state \"B\" in layer \"Base\""},
        {"unknown_default_state", "/layers/0/defaultState: unknown state \"Nowhere\""},
        {"blend_parameter", "/layers/0/states/0/blend1D/parameter: parameter \"go\" is not a float or int"},
        {"wrong_mode", "/layers/0/states/0/transitions/0/conditions/0/mode: mode \"Equals\" does not apply to Float"},
        {"endless_transition", "/layers/0/anyStateTransitions/0: a transition needs a condition or an exit time"},
        {"unknown_behaviour", "/layers/0/states/0/behaviours/0/type: unknown state behaviour \"NoSuchBehaviour\""},
        {"duplicate_state", "/layers/0/states/1/name: state \"A\" is declared twice"},
        {"clip_not_a_clip", "/layers/0/states/0/clip: \"controllers/IK.json\" is a AnimatorController asset"},
        {"clip_key_order", "/bones/Head/1/0: keys must be in time order"},
        {"clip_unknown_bone", "/bones/Tail: unknown bone \"Tail\""},
        {"clip_event_time", "/events/0/time: event time 1.5 is outside the clip"},
        {"clip_unknown_property", "/properties/Dial/colour: unknown field \"colour\" of property curves"},
        {"avatar_unknown_bone", "/bones/Wing: unknown bone \"Wing\""},
    };
    AssetDatabase assets(Fixture("animation"));
    for (const BadAsset& bad : cases) {
        // "unknown_clip" becomes "bad/unknown_clip.json", the name the error must begin with.
        std::string name = std::string("bad/") + bad.file + ".json";
        std::string error;
        EXPECT_EQ(assets.Load(name, error), nullptr) << name;
        // A search from position 0 that returns 0 means the error starts with the file name, not
        // merely that it contains it.
        EXPECT_EQ(error.rfind(name + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(bad.error), std::string::npos) << "got: " << error;
    }
}

TEST(AnimationAssets, ShippedControllersAndClipsLoad) {
    AssetDatabase assets(AssetDatabase::DefaultRoot());
    for (const char* folder : {"animation/controllers", "animation/clips"}) {
        // The folders are listed at run time, so a newly added file is covered without a change
        // here, and whatever is put in them must load as an asset.
        for (const auto& entry : std::filesystem::directory_iterator(assets.Root() / folder)) {
            std::string name = std::string(folder) + "/" + entry.path().filename().string();
            std::string error;
            EXPECT_NE(assets.Load(name, error), nullptr) << error;
        }
    }
    std::string error;
    EXPECT_NEAR(assets.Load<AnimationClip>("animation/clips/PlayerReload.json", error)->length, 1.5f, 1e-6f);
    float takeDown = assets.Load<AnimationClip>("animation/clips/PlayerTakeDown.json", error)->length;
    EXPECT_GE(takeDown, 2.0f);
    EXPECT_LE(takeDown, 3.0f);
}

TEST(AnimationAssets, PlayerControllerHasTheParametersTheControllerDrives) {
    AssetDatabase assets(AssetDatabase::DefaultRoot());
    auto player = AnimatorScene::Load<AnimatorController>(assets, "animation/controllers/Player.json");
    using Type = AnimatorControllerParameterType;
    const std::vector<std::pair<const char*, Type>> expected = {
        {"horizontal", Type::Float}, {"vertical", Type::Float}, {"aim", Type::Bool},     {"crouch", Type::Bool},
        {"run", Type::Bool},         {"grounded", Type::Bool},  {"gunType", Type::Int},  {"takeDownType", Type::Int},
        {"reload", Type::Trigger},   {"attack", Type::Trigger}, {"interacting", Type::Bool}};
    for (auto [name, type] : expected) {
        int index = player->FindParameter(Animator::StringToHash(name));
        // This has to be an ASSERT: a negative index cast to size_t below would read far outside
        // the parameter list.
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(player->parameters[static_cast<size_t>(index)].type, type) << name;
    }
    EXPECT_GE(player->layers[1].FindState(Animator::StringToHash("Equip")), 0);
}

TEST(AnimationAssets, PlayerReloadAndTakeDownRunOnTheirLayers) {
    // Created before the character, so that errors logged while it is set up also count in the
    // check at the end.
    CapturingLogSink log;
    ShippedCharacter scene("animation/controllers/Player.json");
    scene.world.Frames(1);
    scene.animator->SetTrigger("reload");
    scene.world.Frames(1);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(1).name, "Reload");
    // 0.9 of the 1.5 s reload clip is 1.35 s, and the next multiple of 1/8 s is 1.375 s. The
    // tolerance is just over one such step.
    EXPECT_NEAR(scene.SecondsUntil(1, 0.9f), 1.375, 0.13);
    scene.world.Run(1.0);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(1).name, "Empty");

    // No trigger is needed here: the value 0 by itself starts the take-down on layer 2, and the
    // state stays until the parameter changes, even once its clip is nearly over.
    scene.animator->SetInteger("takeDownType", 0);
    scene.world.Frames(1);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(2).name, "TakeDown");
    EXPECT_NEAR(scene.SecondsUntil(2, 0.99f), 2.5, 0.13);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(2).name, "TakeDown") << "held until told";
    // 66 is the value that sends the layer back to "Empty".
    scene.animator->SetInteger("takeDownType", 66);
    scene.world.Frames(1);
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(2).name, "Empty");

    scene.animator->CrossFade("PickUp", 0.5f);
    // No frame runs after the cross-fade, because the new state is reported at once, while the
    // blend is still to come.
    EXPECT_EQ(scene.animator->GetCurrentAnimatorStateInfo(0).name, "PickUp");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

TEST(AnimationAssets, DoorPanelSwingsOpenAndShut) {
    AnimatorScene world;
    // The scene's own database is rooted at the animation fixtures, so the shipped door controller
    // needs a second one.
    AssetDatabase shipped(AssetDatabase::DefaultRoot());
    GameObject& door = world.scene().CreateObject("Door");
    // The animator sits on the door, and its clips turn this child.
    Transform& panel = world.scene().CreateObject("Panel", &door.transform()).transform();
    auto* animator = door.AddComponent<Animator>();
    animator->runtimeAnimatorController =
        AnimatorScene::Load<AnimatorController>(shipped, "animation/controllers/Door.json");
    world.Frames(1);
    animator->ResetTrigger("OpenRight");
    animator->ResetTrigger("CloseRight");
    // The state is entered directly by name, with the trigger of the same name cleared beforehand.
    animator->CrossFade("OpenRight", 0.5f);
    world.Run(1.5);
    // Open is a turn of -90 degrees about the up axis and shut is no rotation. The panel must end
    // within 0.05 degrees of each.
    EXPECT_LT(Rotation::Angle(panel.localRotation(), Rotation::Euler(0.0f, -90.0f, 0.0f)), 0.05f);
    animator->CrossFade("CloseRight", 0.5f);
    world.Run(1.5);
    EXPECT_LT(Rotation::Angle(panel.localRotation(), kIdentity), 0.05f);
}

TEST(AnimatorParameters, DampedFloatsAndUnknownNames) {
    CapturingLogSink log;
    AnimatorScene world;
    Animator& animator = world.Make("Params");
    // Nothing has been set yet, so these are the starting values from the controller file.
    EXPECT_FLOAT_EQ(animator.GetFloat("amount"), 0.25f);
    EXPECT_EQ(animator.GetInteger("kind"), 3);

    std::vector<float> approach;
    for (int i = 0; i < 30; ++i) {
        // Damping advances by the time passed in, not by frames of the scene. Thirty calls of 1/30
        // s make 1 s, several times the damping time of 0.15 s, so the value ends close to 1.
        animator.SetFloat(Animator::StringToHash("amount"), 1.0f, 0.15f, 1.0f / 30.0f);
        approach.push_back(animator.GetFloat("amount"));
    }
    // The value must never fall back on its way to the target.
    for (size_t i = 1; i < approach.size(); ++i) EXPECT_GE(approach[i], approach[i - 1]);
    // After three calls, 0.1 s in, the value has left 0.25 but is still short of the target.
    EXPECT_GT(approach[2], 0.25f);
    EXPECT_LT(approach[2], 0.9f);
    EXPECT_NEAR(approach.back(), 1.0f, 0.01f);
    // A damping time of zero jumps straight to the target.
    animator.SetFloat("amount", -2.0f, 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(animator.GetFloat("amount"), -2.0f);

    animator.SetFloat("nothing", 1.0f);
    // The second call repeats the unknown name on purpose: the count below allows only one report
    // for both.
    animator.SetFloat("nothing", 2.0f);
    animator.SetInt("amount", 4);
    EXPECT_EQ(log.Count("Animator on \"Params\": no parameter \"nothing\""), 1);
    EXPECT_TRUE(log.ContainsError("Animator on \"Params\": parameter \"amount\" is a float, not an int"));
    animator.CrossFade("Nowhere", 0.1f);
    EXPECT_TRUE(log.ContainsError("Animator on \"Params\": CrossFade: no state \"Nowhere\""));
    // The failed cross-fade leaves the current state playing.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Loop");
    // One of the names is joined at run time, so equal hashes show that the text counts and not
    // the address of the literal.
    EXPECT_EQ(Animator::StringToHash("vertical"), Animator::StringToHash(std::string("vert") + "ical"));
    EXPECT_NE(Animator::StringToHash("vertical"), Animator::StringToHash("horizontal"));
}

}  // namespace
}  // namespace hb::test
