#include "tests/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace hb::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr int kLayerA = 20;
constexpr int kLayerB = 21;

// Each test leaves the collision table as every runtime starts it from the fixtures' build list:
// every layer meets every layer.
class LayerCollisionTest : public PhysicsTest {
protected:
    void TearDown() override { Layers::ConfigureCollisions({}); }

    BoxCollider& Volume(int layer) {
        BoxCollider& volume = Box("Volume", Vec3(0.0f, 1.0f, 0.0f), Vec3(2.0f));
        volume.isTrigger = true;
        volume.gameObject().SetLayer(layer);
        volume.gameObject().AddComponent<TriggerRecorder>();
        return volume;
    }
    Rigidbody& Walker(int layer, const Vec3& position) {
        BoxCollider& box = Box("Walker", position, Vec3(0.5f));
        box.gameObject().SetLayer(layer);
        box.gameObject().AddComponent<TriggerRecorder>();
        Rigidbody& body = Body(box);
        body.useGravity = false;
        return body;
    }
};

TEST_F(LayerCollisionTest, AnIgnoredPairOfLayersNeitherTouchesNorTriggers) {
    struct Case {
        int floorLayer, boxLayer;
        bool ignore;
        bool meets;
    };
    const Case cases[] = {
        {kLayerA, kLayerB, true, false},
        {kLayerB, kLayerA, true, false},   // the table is symmetric
        {kLayerA, kLayerA, true, false},   // a layer can ignore itself
        {kLayerA, kLayerB, false, true},
        {0, kLayerB, true, true},          // other pairs are untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floorLayer << " / " << c.boxLayer << (c.ignore ? " ignored" : ""));
        // A runtime of its own for each case: it reads the fixtures' build list, then the case's table.
        Runtime local(PhysicsFixtureOptions());
        Layers::ConfigureCollisions({});
        if (c.ignore) Layers::IgnoreLayerCollision(kLayerA, c.floorLayer == c.boxLayer ? kLayerA : kLayerB);
        GameObject& floorObject = local.scene().CreateObject("Floor");
        floorObject.transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        floorObject.AddComponent<BoxCollider>()->size = Vec3(40.0f, 1.0f, 40.0f);
        floorObject.SetLayer(c.floorLayer);
        GameObject& boxObject = local.scene().CreateObject("Box");
        boxObject.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
        boxObject.AddComponent<BoxCollider>()->size = Vec3(0.5f);
        boxObject.AddComponent<Rigidbody>();
        boxObject.SetLayer(c.boxLayer);
        GameObject& volumeObject = local.scene().CreateObject("Volume");
        volumeObject.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
        auto* volume = volumeObject.AddComponent<BoxCollider>();
        volume->size = Vec3(2.0f);
        volume->isTrigger = true;
        volumeObject.AddComponent<TriggerRecorder>();
        volumeObject.SetLayer(c.floorLayer);
        TriggerRecorder::Take();
        for (int i = 0; i < 100; ++i) local.Frame(Time::fixedDeltaTime());
        float y = boxObject.transform().position().y;
        if (c.meets) {
            EXPECT_NEAR(y, 0.25f, 0.05f);
            EXPECT_THAT(TriggerRecorder::Take(), UnorderedElementsAre("Volume.Enter(Box)"));
        } else {
            EXPECT_LT(y, -1.0f);
            EXPECT_THAT(TriggerRecorder::Take(), IsEmpty());
        }
    }
}

// A collider moved onto an ignored layer leaves the pairs it was in, and meets again when it is
// moved back.
TEST_F(LayerCollisionTest, ChangingAColliderLayerEndsAndRestoresItsPairs) {
    Layers::IgnoreLayerCollision(kLayerA, kLayerB);
    Volume(kLayerA);
    Rigidbody& walker = Walker(0, Vec3(0.0f, 1.0f, 0.0f));
    Steps(1);
    EXPECT_THAT(TriggerRecorder::Take(), UnorderedElementsAre("Volume.Enter(Walker)", "Walker.Enter(Volume)"));
    walker.gameObject().SetLayer(kLayerB);
    Steps(1);
    EXPECT_THAT(TriggerRecorder::Take(), UnorderedElementsAre("Volume.Exit(Walker)", "Walker.Exit(Volume)"));
    Steps(2);
    EXPECT_THAT(TriggerRecorder::Take(), IsEmpty());
    walker.gameObject().SetLayer(0);
    Steps(1);
    EXPECT_THAT(TriggerRecorder::Take(), UnorderedElementsAre("Volume.Enter(Walker)", "Walker.Enter(Volume)"));
}

// Rays and overlaps go by their own masks: a layer that meets nothing is still found.
TEST_F(LayerCollisionTest, QueriesStillFindCollidersOnIgnoredLayers) {
    for (int other = 0; other < Layers::kCount; ++other) Layers::IgnoreLayerCollision(kLayerA, other);
    BoxCollider& volume = Volume(kLayerA);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(-5.0f, 1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, 10.0f));
    EXPECT_EQ(hit.collider, &volume);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.0f, 1.0f, 0.0f), 0.2f).size(), 1u);
    // Such colliders sit in a tree of their own, which must follow them when they move.
    volume.transform().SetPosition(Vec3(0.0f, 1.0f, 10.0f));
    Steps(1);
    EXPECT_FALSE(Physics::Raycast(Vec3(-5.0f, 1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), hit, 10.0f));
    ASSERT_TRUE(Physics::Raycast(Vec3(-5.0f, 1.0f, 10.0f), Vec3(1.0f, 0.0f, 0.0f), hit, 10.0f));
    EXPECT_EQ(hit.collider, &volume);
    EXPECT_TRUE(Physics::CheckSphere(Vec3(0.0f, 1.0f, 10.0f), 0.2f));
    EXPECT_FALSE(Physics::CheckSphere(Vec3(0.0f, 1.0f, 0.0f), 0.2f));
    EXPECT_FALSE(Physics::CheckSphere(Vec3(0.0f, 1.0f, 10.0f), 0.2f, LayerMask::Everything(), QueryTriggerInteraction::Ignore));
    // Back on a layer that meets others, it is found as before.
    volume.gameObject().SetLayer(0);
    Steps(1);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0.0f, 1.0f, 10.0f), 0.2f).size(), 1u);
}

// A trigger that meets no layer (a living guard's hand) is placed only when a query may meet it;
// where it is must not depend on which queries came before, however its ancestors turned, moved
// or grew since the last step.
TEST_F(LayerCollisionTest, ATriggerThatOnlyAnswersQueriesIsFoundWhereItsAncestorsCarriedIt) {
    for (int other = 0; other < Layers::kCount; ++other) Layers::IgnoreLayerCollision(kLayerA, other);
    GameObject& body = Object("Body", Vec3(0.0f));
    GameObject& shoulder = Object("Shoulder", Vec3(0.0f, 1.5f, 0.0f), &body.transform());
    GameObject& elbow = Object("Elbow", Vec3(0.0f, 1.5f, 0.4f), &shoulder.transform());
    SphereCollider& hand = Sphere("Hand", Vec3(0.0f, 1.5f, 0.7f), 0.1f, &elbow.transform());
    hand.isTrigger = true;
    hand.gameObject().SetLayer(kLayerA);
    auto handAt = [&](const Vec3& point) {
        return Physics::OverlapSphere(point, 0.05f, LayerMask::Everything(), QueryTriggerInteraction::Collide).size() == 1u;
    };
    auto rayMeetsHandAt = [&](const Vec3& point) {
        RaycastHit hit;
        return Physics::Raycast(point + Vec3(0.0f, 5.0f, 0.0f), -kUp, hit, 10.0f, LayerMask::Everything(),
                                QueryTriggerInteraction::Collide) &&
               hit.collider == &hand;
    };
    Steps(1);
    EXPECT_TRUE(handAt(Vec3(0.0f, 1.5f, 0.7f)));

    // Turned a quarter about the shoulder and grown twice as long at the elbow, far from any
    // query: the next step leaves it where it was until a query comes near.
    shoulder.transform().SetLocalRotation(Rotation::Euler(Vec3(0.0f, 90.0f, 0.0f)));
    elbow.transform().SetLocalScale(Vec3(2.0f));
    Steps(1);
    EXPECT_FALSE(handAt(Vec3(0.0f, 1.5f, 0.7f)));
    Vec3 turned = shoulder.transform().TransformPoint(Vec3(0.0f, 0.0f, 0.4f + 2.0f * 0.3f));
    EXPECT_TRUE(rayMeetsHandAt(turned)) << "at " << turned.x << ", " << turned.z;

    // The body walks on; a query far from everything first, then one at the hand.
    body.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    Steps(1);
    EXPECT_FALSE(handAt(Vec3(-20.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(handAt(turned + Vec3(10.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(rayMeetsHandAt(turned));
}

class BuildListCollisionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("hb-build-list-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::optional<BuildList> Load(const std::string& ignoreCollisions, std::string& error) {
        std::ofstream(folder_ / "build.json") << R"({"scenes": [], "ignoreCollisions": )" << ignoreCollisions
                                              << R"(, "layers": {"Sight": 12, "Player": 8}})";
        return BuildList::Load(folder_, error);
    }

    std::filesystem::path folder_;
};

TEST_F(BuildListCollisionsTest, PairsAreReadByNameNumberOrMask) {
    std::string error;
    std::optional<BuildList> list =
        Load(R"([["Sight", {"except": ["Player", "Default"]}], ["Sight", "Sight"], [3, "Water"]])", error);
    ASSERT_TRUE(list) << error;
    using Pair = Layers::IgnoredCollision;
    EXPECT_THAT(list->ignoredCollisions(),
                testing::ElementsAre(Pair{12, ~((1u << 8) | 1u)}, Pair{12, 1u << 12}, Pair{3, 1u << 4}));
}

TEST_F(BuildListCollisionsTest, ABadEntryNamesTheFileAndThePlace) {
    struct Case {
        const char* entries;
        const char* place;
        const char* what;
    };
    const Case cases[] = {
        {R"([["Sight", "Nowhere"]])", "/ignoreCollisions/0/1", "Nowhere"},
        {R"([["Sight", "Player"], [40, "Player"]])", "/ignoreCollisions/1/0", "0 to 31"},
        {R"([["Sight"]])", "/ignoreCollisions/0", "pair"},
        {R"([["Sight", {"except": "Player"}]])", "/ignoreCollisions/0/1", "except"},
        {R"([["Sight", {"except": ["Player", true]}]])", "/ignoreCollisions/0/1/except/1", "layer"},
        {R"({"Sight": "Player"})", "/ignoreCollisions", "list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        std::string error;
        EXPECT_FALSE(Load(c.entries, error));
        EXPECT_THAT(error, HasSubstr((folder_ / "build.json").string()));
        EXPECT_THAT(error, HasSubstr(c.place));
        EXPECT_THAT(error, HasSubstr(c.what));
    }
}

}  // namespace
}  // namespace hb::test
