/*
 * Follows scene changes from request to switch, by name, by build index, asynchronously and from a
 * file path. Each test starts in "First", requests another scene and runs frames, because the
 * request alone changes nothing. The journal shows the order of destruction and waking, and the
 * captured log shows why a request was refused. A request that fails must leave the current scene
 * as it was.
 */
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hb::test {
namespace {

using ::testing::Contains;

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        TakeJournal();
        // A fatal failure in SetUp stops the test body, so no test runs without its starting
        // scene.
        ASSERT_TRUE(runtime.LoadSceneNow("First"));
    }

    // Declared before the runtime, so it is listening during construction and is destroyed after
    // it.
    CapturingLogSink log;
    Runtime runtime{EngineFixtureOptions()};
};

TEST_F(SceneLoadingTest, LoadsByNameAndIndexAtTheEndOfTheFrame) {
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(runtime.scene().settings()["note"], "first");

    SceneManager::LoadScene(1);
    // The call only queues the load; the old scene stays active until the frame below ends.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    runtime.FixedRateFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(runtime.scene().Find("Root"), nullptr);
    EXPECT_EQ(runtime.scene().Find("Other")->layer(), 11);

    SceneManager::LoadScene("First");
    runtime.FixedRateFrame();
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_NE(runtime.scene().Find("Root/Child"), nullptr);
}

TEST_F(SceneLoadingTest, AsyncProgressRisesOverSeveralFramesBeforeTheSwitch) {
    auto operation = SceneManager::LoadSceneAsync("Second");
    std::vector<float> progress;
    while (!operation->isDone()) {
        EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
        runtime.FixedRateFrame();
        progress.push_back(operation->progress());
        // Caps the loop, so a load that never finishes fails the test instead of hanging it.
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_FALSE(operation->failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    // At least three readings show that the work is spread over frames. The sort check allows
    // equal neighbours but no step back.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(SceneLoadingTest, OldSceneGoesBeforeTheNewOneWakesAndKeptObjectsStay) {
    GameObject* keeper = runtime.scene().Find("Keeper");
    runtime.scene().DontDestroyOnLoad(*keeper);
    Ref<GameObject> kept(keeper);
    runtime.FixedRateFrame();
    // Drops what loading the first scene and the extra frame recorded, leaving only entries from
    // the switch.
    TakeJournal();

    SceneManager::LoadScene("Second");
    runtime.FixedRateFrame();
    std::vector<std::string> journal = TakeJournal();
    auto position = [&](const std::string& entry) {
        return std::find(journal.begin(), journal.end(), entry) - journal.begin();
    };
    EXPECT_LT(position("root.OnDestroy"), position("second.Awake"));
    EXPECT_THAT(journal, Contains("child.OnDestroy"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keeper.OnDestroy"), 0);
    EXPECT_TRUE(kept);
    // Compares addresses: the kept object is the same one, not a copy made for the new scene.
    EXPECT_EQ(runtime.scene().Find("Keeper"), keeper);
}

TEST_F(SceneLoadingTest, UnknownSceneOrBrokenFileKeepsTheCurrentScene) {
    SceneManager::LoadScene("Nowhere");
    runtime.FixedRateFrame();
    EXPECT_TRUE(log.ContainsError("Scene \"Nowhere\" is not in the build list"));
    // The build list holds two scenes, so the valid indices are 0 and 1.
    SceneManager::LoadScene(7);
    runtime.FixedRateFrame();
    EXPECT_TRUE(log.ContainsError("Scene build index 7 is out of range (the build list has 2 scenes)"));

    auto operation = runtime.LoadAsync(Fixture("engine/bad/unknown_component.json").string());
    // At 60 frames a second this is about 12 frames, enough for the load to end. A failed load
    // still reports done, so a caller polling isDone does not wait forever.
    runtime.RunFor(0.2);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_NE(runtime.scene().Find("Root/Child"), nullptr);
}

}  // namespace
}  // namespace hb::test
