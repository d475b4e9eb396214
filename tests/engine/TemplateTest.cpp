/*
 * Covers copying object trees: templates placed in a scene file, Instantiate at run time, and
 * writing a scene out and building it again. The main concern is references between objects, held
 * as Ref: those inside a copied tree must point into the copy, while those leading out keep their
 * target. Probe carries the references and plain values that the tests compare. Each test starts
 * from the same fixture scene, loaded in SetUp.
 */
#include "engine/data/SceneLoader.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.LoadSceneNow(Fixture("engine/scenes/Templated.json").string())); }

    Runtime runtime{EngineFixtureOptions()};
    // Bound before SetUp loads the fixture scene, so the tests depend on a load keeping the same
    // Scene object.
    Scene& scene = runtime.scene();
};

TEST_F(TemplateTest, RefReadsEmptyOnceItsTargetIsDestroyed) {
    GameObject* outside = scene.Find("Outside");
    ASSERT_NE(outside, nullptr);
    Ref<GameObject> ref(outside);
    Ref<Transform> transform(&outside->transform());
    scene.Destroy(*outside);
    runtime.FixedRateFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    // Destroying the object takes its transform along, so a reference to the component empties
    // too.
    EXPECT_FALSE(transform);
}

TEST_F(TemplateTest, SceneCopiesOfATemplateResolveTheirOwnReferencesAndTakeOverrides) {
    GameObject* left = scene.Find("Left");
    GameObject* inner = scene.Find("Left/Inner");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(inner, nullptr);
    // The two probes point at each other within this copy, not at objects of the template.
    EXPECT_EQ(left->GetComponent<Probe>()->other.get(), inner);
    EXPECT_EQ(inner->GetComponent<Probe>()->other.get(), left);
    EXPECT_EQ(inner->GetComponent<Probe>()->hits, 5);
    EXPECT_FLOAT_EQ(left->transform().position().x, -2.0f);
    // An object outside the copy can refer to one inside it.
    EXPECT_EQ(scene.Find("Caller")->GetComponent<Probe>()->other.get(), inner);
}

TEST_F(TemplateTest, InstantiateRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject& left = *scene.Find("Left");
    GameObject& outside = *scene.Find("Outside");
    // Changed on the live object only, so finding this label in the copy proves that Instantiate
    // copies current state and does not reread the file.
    left.GetComponent<Probe>()->label = "changed";
    // Both references of the inner probe now lead outside the tree about to be copied, one to a
    // component and one to an object.
    scene.Find("Left/Inner")->GetComponent<Probe>()->partner = scene.Find("Caller")->GetComponent<Probe>();
    scene.Find("Left/Inner")->GetComponent<Probe>()->other = &outside;

    GameObject& copy = scene.Instantiate(left, {3, 0, 0}, kIdentity);
    GameObject* copyInner = copy.transform().Find("Inner") ? &copy.transform().Find("Inner")->gameObject() : nullptr;
    ASSERT_NE(copyInner, nullptr);
    EXPECT_EQ(copy.name, "Left(Clone)");
    EXPECT_EQ(copy.GetComponent<Probe>()->label, "changed");
    EXPECT_EQ(copy.GetComponent<Probe>()->other.get(), copyInner);
    // References to components are remapped in the same way as references to objects.
    EXPECT_EQ(copy.GetComponent<Probe>()->partner.get(), copyInner->GetComponent<Probe>());
    EXPECT_EQ(copyInner->GetComponent<Probe>()->other.get(), &outside);
    EXPECT_EQ(copyInner->GetComponent<Probe>()->partner.get(), scene.Find("Caller")->GetComponent<Probe>());
    // The copy's root is placed at (3, 0, 0), so the height of 1 comes from the inner object's own
    // offset, which must survive the copy.
    EXPECT_FLOAT_EQ(copyInner->transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(copyInner->transform().position().x, 3.0f);
}

TEST_F(TemplateTest, TemplateAssetStaysUntouchedAndIsSharedBetweenLoads) {
    std::string error;
    auto first = runtime.assets().Load<Template>("templates/Pair.json", error);
    ASSERT_TRUE(first) << error;
    GameObject& copy = scene.Instantiate(first->root());
    copy.GetComponent<Probe>()->label = "mutated";
    EXPECT_EQ(first->root().GetComponent<Probe>()->label, "parent");
    // Equal pointers mean the second load returned the asset already held, which is why changing
    // it through a copy would reach other users.
    EXPECT_EQ(runtime.assets().Load<Template>("templates/Pair.json", error), first);
}

TEST_F(TemplateTest, WrittenSceneReadsBackTheSame) {
    nlohmann::json written = SceneLoader::Write(scene);
    SceneLoader::Result again = SceneLoader::Build(written, "written.json", runtime.assets());
    ASSERT_TRUE(again.scene) << again.error;
    // Comparing the two JSON documents covers whatever Write puts out without listing fields. The
    // rebuilt scene stands apart from the running one, which stays in place.
    EXPECT_EQ(SceneLoader::Write(*again.scene), written);
}

}  // namespace
}  // namespace hb::test
