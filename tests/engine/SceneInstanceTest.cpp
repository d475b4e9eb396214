/*
 * Checks four ways to reach a component through a per-type accessor: registered in Awake and kept
 * across scene loads, set when the scene starts, searched once and then remembered, and searched
 * again at each use. Every test builds its own Runtime, adds small component types declared here
 * and compares the pointer from Get with the component it added. The frames run in between matter,
 * because starts, requested loads and destruction take effect there.
 */
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Registers itself in Awake, which has already run when AddComponent returns, so the test can read
// the instance without a frame.
class Kept : public Component {
    HB_TYPE(Kept, Component)
public:
    void Awake() override { PersistentInstance<Kept>::Register(*this); }
};
HB_REGISTER(Kept);

class Starter : public Component {
    HB_TYPE(Starter, Component)
public:
    void Start() override { SceneStartInstance<Starter>::Set(*this); }
};
HB_REGISTER(Starter);

class Cached : public Component {
    HB_TYPE(Cached, Component)
};
HB_REGISTER(Cached);

// The accessors are templates on the component type, so a type of its own keeps this test's
// remembered miss apart from the searches for Cached.
class Missing : public Component {
    HB_TYPE(Missing, Component)
};
HB_REGISTER(Missing);

TEST(SceneInstanceTest, PersistentInstanceSurvivesLoadsAndLaterDuplicatesGo) {
    Runtime runtime{EngineFixtureOptions()};
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    Kept* first = runtime.scene().CreateObject("Kept").AddComponent<Kept>();
    EXPECT_EQ(PersistentInstance<Kept>::Get(), first);

    GameObject& duplicate = runtime.scene().CreateObject("Duplicate");
    duplicate.AddComponent<Kept>();
    // The Ref turns false once its object is destroyed, which lets the test ask about the
    // duplicate without touching a dead reference.
    Ref<GameObject> duplicateRef(&duplicate);
    SceneManager::LoadScene("Second");
    runtime.FixedRateFrame();
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(PersistentInstance<Kept>::Get(), first);
    EXPECT_EQ(runtime.scene().FindObjectsOfType<Kept>().size(), 1u);
}

TEST(SceneInstanceTest, SceneStartInstanceIsSetWhenTheSceneStarts) {
    Runtime runtime{EngineFixtureOptions()};
    Starter* starter = runtime.scene().CreateObject("S").AddComponent<Starter>();
    // Adding the component does not run Start; the next frame does.
    EXPECT_EQ(SceneStartInstance<Starter>::Get(), nullptr);
    runtime.FixedRateFrame();
    EXPECT_EQ(SceneStartInstance<Starter>::Get(), starter);
}

TEST(SceneInstanceTest, CachedInstanceIsSearchedAgainOnceGoneAndSearchedOneOnEveryUse) {
    CapturingLogSink log;
    Runtime runtime{EngineFixtureOptions()};
    EXPECT_EQ(CachedInstance<Cached>::Get("There is no cached thing in the scene"), nullptr);
    EXPECT_TRUE(log.ContainsError("There is no cached thing in the scene"));

    GameObject& a = runtime.scene().CreateObject("A");
    Cached* first = a.AddComponent<Cached>();
    Cached* second = runtime.scene().CreateObject("B").AddComponent<Cached>();
    EXPECT_EQ(CachedInstance<Cached>::Get(), first);
    EXPECT_EQ(SearchedInstance<Cached>::Get(), first);

    a.SetActive(false);
    EXPECT_EQ(CachedInstance<Cached>::Get(), first);   // cached while it exists
    EXPECT_EQ(SearchedInstance<Cached>::Get(), second);  // searched among active objects
    // With its object destroyed the remembered pointer no longer counts, so the next Get searches
    // and finds the one left.
    runtime.scene().Destroy(a);
    runtime.FixedRateFrame();
    EXPECT_EQ(CachedInstance<Cached>::Get(), second);
}

// A search that found nothing is remembered, so it must be forgotten whenever one could appear.
TEST(SceneInstanceTest, CachedInstanceMissIsSearchedAgainWhenOneAppears) {
    {
        Runtime runtime{EngineFixtureOptions()};
        EXPECT_EQ(CachedInstance<Missing>::Get(), nullptr);
        GameObject& holder = runtime.scene().CreateObject("Holder");
        holder.SetActive(false);
        Missing* missing = holder.AddComponent<Missing>();
        EXPECT_EQ(CachedInstance<Missing>::Get(), nullptr);  // inactive objects are not searched
        holder.SetActive(true);
        EXPECT_EQ(CachedInstance<Missing>::Get(), missing);
    }
    // The first Runtime ended with a component remembered; a new run must find nothing rather than
    // that old pointer.
    Runtime next{EngineFixtureOptions()};
    EXPECT_EQ(CachedInstance<Missing>::Get(), nullptr);
    GameObject& parent = next.scene().CreateObject("Parent");
    parent.SetActive(false);
    // The child is inactive only through its parent, so activating the parent must also make the
    // remembered miss be forgotten.
    Missing* child = next.scene().CreateObject("Child", &parent.transform()).AddComponent<Missing>();
    EXPECT_EQ(CachedInstance<Missing>::Get(), nullptr);
    parent.SetActive(true);
    EXPECT_EQ(CachedInstance<Missing>::Get(), child);
}

}  // namespace
}  // namespace hb::test
