/*
 * Checks how physics data is read from JSON and written back. Broken scene files must give no
 * scene and an exact error text, a complete scene must arrive with each checked value and
 * reference in place and survive a round trip, and layer masks must accept several notations for
 * the same bits. The broken files are one parameterized test, with one case per file.
 */
#include "engine/data/SceneLoader.h"
#include "tests/physics/PhysicsFixture.h"

namespace hb::test {
namespace {

// One broken scene file and the error expected for it, without the leading file name, which the
// test adds itself.
struct BadFile {
    const char* file;
    const char* message;
};

// Holds a runtime of its own because the parameterized base class takes the place of PhysicsTest;
// the loader needs its assets.
class BadPhysicsFileTest : public ::testing::TestWithParam<BadFile> {
protected:
    Runtime runtime{PhysicsFixtureOptions()};
};

TEST_P(BadPhysicsFileTest, IsRejectedWithTheFileThePlaceAndWhatWasExpected) {
    std::string name = std::string("bad/") + GetParam().file;
    // The relative name is passed beside the full path and is the one that appears in the error,
    // so the expected text does not depend on where the fixtures lie.
    SceneLoader::Result result = SceneLoader::Load(Fixture("physics") / name, name, runtime.assets());
    EXPECT_EQ(result.scene, nullptr);
    // The whole text is compared: file, then the place as a path into the JSON, then what was
    // expected there. Rewording a message in the loader means changing it here too.
    EXPECT_EQ(result.error, name + ": " + GetParam().message);
}

// For a material that fails to load, the message nests: the place in the scene comes first, then
// the asset's own file, place and reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsFileTest,
    ::testing::Values(
        BadFile{"negative_size.json", "/objects/0/components/0/size: expected a size of 0 or more along each axis"},
        BadFile{"negative_radius.json", "/objects/0/components/0/radius: expected a radius of 0 or more"},
        BadFile{"bad_direction.json", "/objects/0/components/0/direction: expected a direction of 0, 1 or 2 (X, Y or Z)"},
        BadFile{"zero_mass.json", "/objects/0/components/0/mass: expected a mass above 0"},
        BadFile{"unknown_constraint.json",
                "/objects/0/components/0/constraints/0: expected a constraint name (FreezeRotationX, FreezePosition, "
                "...), got a string"},
        BadFile{"unknown_material.json",
                "/objects/0/components/0/sharedMaterial: cannot load asset \"materials/Rubber.json\": "
                "materials/Rubber.json: /: file not found"},
        BadFile{"wrong_material_type.json",
                "/objects/0/components/0/sharedMaterial: \"materials/NotAMaterial.json\" is a Template asset, "
                "expected PhysicMaterial"},
        BadFile{"negative_friction.json",
                "/objects/0/components/0/sharedMaterial: cannot load asset \"materials/Negative.json\": "
                "materials/Negative.json: /dynamicFriction: expected a value of 0 or more"}),
    [](const ::testing::TestParamInfo<BadFile>& param) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the dot:
        // "negative_size.json" becomes "negative_size".
        std::string name = param.param.file;
        return name.substr(0, name.find('.'));
    });

using DataTest = PhysicsTest;

TEST_F(DataTest, EveryPhysicsComponentIsDescribedInSceneFiles) {
    ASSERT_TRUE(runtime.LoadSceneNow("Described"));
    Scene& scene = runtime.scene();
    auto* floor = scene.Find("Floor")->GetComponent<BoxCollider>();
    auto* ramp = scene.Find("Ramp")->GetComponent<BoxCollider>();
    ASSERT_NE(floor->sharedMaterial, nullptr);
    // Compares pointers: two colliders that name the same material share one loaded asset.
    EXPECT_EQ(floor->sharedMaterial, ramp->sharedMaterial);
    EXPECT_FLOAT_EQ(floor->sharedMaterial->dynamicFriction, 0.4f);
    EXPECT_EQ(floor->size, Vec3(20.0f, 1.0f, 20.0f));

    auto* player = scene.Find("Player")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(player->mass, 70.0f);
    EXPECT_FLOAT_EQ(player->drag, 4.0f);
    // Several constraint names in the file combine into one set of flags.
    EXPECT_EQ(player->constraints, RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto* capsule = scene.Find("Player")->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->height, 1.8f);
    // The collider finds the body on its own object without a step having run.
    EXPECT_EQ(capsule->attachedRigidbody(), player);
    EXPECT_TRUE(capsule->CompareTag("Player"));
    auto* foot = scene.Find("Player/Foot")->GetComponent<SphereCollider>();
    EXPECT_TRUE(foot->isTrigger);
    EXPECT_FALSE(foot->enabled());
    EXPECT_EQ(foot->gameObject().layer(), 11);

    auto* arm = scene.Find("Player/Arm")->GetComponent<CharacterJoint>();
    // The reference to another object in the file has been resolved to that object's live body.
    EXPECT_EQ(arm->connectedBody.get(), player);
    EXPECT_FLOAT_EQ(arm->highTwistLimit, 60.0f);
    EXPECT_EQ(scene.Find("Player/Arm")->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeRotationX);
    auto* hand = scene.Find("Player/Arm/Hand")->GetComponent<HingeJoint>();
    EXPECT_TRUE(hand->useLimits);
    EXPECT_TRUE(hand->enableCollision);
    EXPECT_FLOAT_EQ(hand->maxLimit, 90.0f);

    // What is written reads back the same.
    nlohmann::json written = SceneLoader::Write(scene);
    // Builds a second scene from the written JSON. Comparing the two JSON forms covers what the
    // writer puts out without listing fields here.
    SceneLoader::Result again = SceneLoader::Build(written, "written", runtime.assets());
    ASSERT_NE(again.scene, nullptr) << again.error;
    EXPECT_EQ(SceneLoader::Write(*again.scene), written);
    Steps(5);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

TEST(LayerMaskTest, ReadsIntegersListsNamesAndExceptions) {
    Runtime runtime{PhysicsFixtureOptions()};
    struct Case {
        const char* json;
        uint32_t bits;
    };
    // Negative numbers are read as two's complement: -257 is ~256, all bits but bit 8. The mixed
    // list gives 1 + 256 + 2048 = 2305, with "Controller" standing for layer 11.
    const Case cases[] = {
        {"0", 0u},
        {"-1", 0xFFFFFFFFu},
        {"4294967295", 0xFFFFFFFFu},
        {"-257", ~(1u << 8)},
        {"[0, 8, \"Controller\"]", 1u | (1u << 8) | (1u << 11)},
        {"{\"except\": [8, 9]}", ~((1u << 8) | (1u << 9))},
        {"{\"except\": [\"Ignore Raycast\"]}", ~(1u << 2)},
    };
    for (const Case& c : cases) {
        ReadContext context("mask.json", nullptr);
        LayerMask mask;
        Codec<LayerMask>::Read(nlohmann::json::parse(c.json), mask, context);
        EXPECT_EQ(mask.value, c.bits) << c.json;
        LayerMask again;
        // The written form may differ from the input's notation; only the bits have to survive.
        Codec<LayerMask>::Read(Codec<LayerMask>::Write(mask), again, context);
        EXPECT_EQ(again.value, c.bits) << c.json;
    }
    // In order: a bare name outside a list, a layer beyond the 32 bits, an unknown key, an unknown
    // layer name, and 2 to the power of 33, which does not fit the mask. "Shootable" itself is a
    // known layer, as the last check shows, so the missing list is what is refused.
    for (const char* bad : {"\"Shootable\"", "[40]", "{\"only\": [1]}", "[\"Clouds\"]", "8589934592"}) {
        ReadContext context("mask.json", nullptr);
        LayerMask mask;
        EXPECT_THROW(Codec<LayerMask>::Read(nlohmann::json::parse(bad), mask, context), DataError) << bad;
    }
    EXPECT_EQ(LayerMask::GetMask({"Controller", "Shootable"}).value, (1u << 11) | (1u << 8));
}

}  // namespace
}  // namespace hb::test
