/*
 * Covers reading data files and the event lists bound in them. Broken fixtures must be refused as
 * a whole with an exact message, and a failed load must leave the running scene alone. Event lists
 * are then raised through objects of a loaded scene, once with a target that has been destroyed.
 * The last tests go below the files, to the codec for floats and to the code-side Event type.
 */
#include "engine/data/SceneLoader.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

struct BadFile {
    const char* file;
    // Holds only the place and the reason; the test puts the file's name in front.
    const char* message;
};

class BadDataFileTest : public ::testing::TestWithParam<BadFile> {
protected:
    Runtime runtime{EngineFixtureOptions()};
};

TEST_P(BadDataFileTest, IsRejectedWholeWithTheFileThePlaceAndWhatWasExpected) {
    // The same relative name forms the path to open and is passed as the name to report, so
    // messages do not depend on where the fixtures lie on disk.
    std::string name = std::string("bad/") + GetParam().file;
    SceneLoader::Result result = SceneLoader::Load(Fixture("engine") / name, name, runtime.assets());
    EXPECT_EQ(result.scene, nullptr);
    // The whole text is compared, so rewording a message in the loader means changing the table
    // below as well.
    EXPECT_EQ(result.error, name + ": " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFileTest,
    ::testing::Values(
        BadFile{"unknown_component.json", "/objects/0/components/0/type: unknown component \"Nonsense\""},
        BadFile{"component_on_asset_type.json", "/objects/0/components/0/type: unknown component \"Template\""},
        BadFile{"unknown_field.json", "/objects/0/components/0/lable: unknown field \"lable\" of Probe"},
        BadFile{"unknown_object_field.json", "/objects/0/colour: unknown field \"colour\" of an object"},
        BadFile{"wrong_type.json", "/objects/0/components/0/hits: expected an integer, got a string"},
        BadFile{"short_vector.json", "/objects/0/position: expected an array of 3 numbers, got an array"},
        BadFile{"unknown_layer.json", "/objects/0/layer: unknown layer \"Clouds\""},
        BadFile{"missing_reference.json", "/objects/0/components/0/other: no object at path \"Nobody/Here\""},
        BadFile{"wrong_kind.json", "/objects/1/components/0/partner: object \"Plain\" has no Probe"},
        BadFile{"unknown_operation.json", "/objects/0/components/0/onHit/0/operation: unknown operation \"Explode\" of Probe"},
        BadFile{"wrong_argument.json", "/objects/0/components/0/onHit/0/argument: expected an integer, got a string"},
        BadFile{"event_target_kind.json", "/objects/1/components/0/onHit/0/target: object \"Plain\" has no Probe"},
        BadFile{"missing_template.json",
                "/objects/0/template: cannot load asset \"templates/Nope.json\": templates/Nope.json: /: file not found"},
        BadFile{"not_json.json",
                "/: not valid JSON: line 2, column 1: syntax error while parsing array - unexpected end of input; "
                "expected ']'"}),
    [](const ::testing::TestParamInfo<BadFile>& param) {
        std::string name = param.param.file;
        // Test names may not contain a dot, so the name is cut at the first one:
        // "short_vector.json" becomes "short_vector". A new file name should use only letters,
        // digits and underscores before it.
        return name.substr(0, name.find('.'));
    });

TEST(DataFileTest, FailedLoadLeavesTheRunningSceneAsItWas) {
    CapturingLogSink log;
    Runtime runtime{EngineFixtureOptions()};
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    // The count is taken before the bad load, so objects left over from a half-read scene would
    // show up as a difference.
    size_t objects = runtime.scene().Objects().size();
    EXPECT_FALSE(runtime.LoadSceneNow(Fixture("engine/bad/missing_reference.json").string()));
    EXPECT_EQ(runtime.scene().Objects().size(), objects);
    EXPECT_EQ(runtime.scene().name(), "First");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().text.find("no object at path \"Nobody/Here\""), std::string::npos);
}

TEST(DataFileTest, EventListsBoundInTheSceneCallTheirOperationsInOrder) {
    Runtime runtime{EngineFixtureOptions()};
    ASSERT_TRUE(runtime.LoadSceneNow(Fixture("engine/scenes/Events.json").string()));
    Scene& scene = runtime.scene();
    // One hit on Button reaches two other objects through its list: Counter ends with 3 hits and
    // Lamp is switched off.
    scene.Find("Button")->GetComponent<Probe>()->Hit();
    EXPECT_EQ(scene.Find("Counter")->GetComponent<Probe>()->hits, 3);
    EXPECT_FALSE(scene.Find("Lamp")->activeSelf());
}

TEST(DataFileTest, EventListWithADestroyedTargetReportsItAndGoesOn) {
    CapturingLogSink log;
    Runtime runtime{EngineFixtureOptions()};
    ASSERT_TRUE(runtime.LoadSceneNow(Fixture("engine/scenes/Events.json").string()));
    Scene& scene = runtime.scene();
    scene.Destroy(*scene.Find("Counter"));
    // A frame passes so that the destroyed object is really gone before the list is raised. Its
    // entry is then logged as an error, and the one that switches Lamp off still runs.
    runtime.FixedRateFrame();
    scene.Find("Button")->GetComponent<Probe>()->Hit();
    EXPECT_TRUE(log.ContainsError("Event list target for Probe.AddHits no longer exists"));
    EXPECT_FALSE(scene.Find("Lamp")->activeSelf());
}

TEST(DataFileTest, InfinityIsWrittenAndReadByName) {
    ReadContext context("f.json", nullptr);
    float value = 0.0f;
    // JSON has no number for infinity, so it is stored as a string. Any other word, such as "Lots"
    // below, must throw rather than leave the old value in place unnoticed.
    Codec<float>::Read(Json("Infinity"), value, context);
    EXPECT_TRUE(std::isinf(value) && value > 0);
    EXPECT_EQ(Codec<float>::Write(-value), Json("-Infinity"));
    EXPECT_THROW(Codec<float>::Read(Json("Lots"), value, context), DataError);
}

TEST(ClassWideEventTest, SubscribersMayLeaveAndJoinWhileItIsRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    int first = 0;
    int second = 0;
    // The address only identifies the subscriber; the integer behind it is never read.
    event.Subscribe(&first, [&](int value) {
        calls.push_back("first " + std::to_string(value));
        event.Unsubscribe(&second);
        event.Subscribe(&first, [&](int late) { calls.push_back("late " + std::to_string(late)); });
    });
    event.Subscribe(&second, [&](int value) { calls.push_back("second " + std::to_string(value)); });
    event.Invoke(1);
    // During the raise the first handler removes the second and adds a new one. The removed
    // handler is skipped although its turn had not come, and the added one waits for a later
    // raise, so a single call is recorded.
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    // Two handlers are now held under this address, the original and the late one. One call
    // removes both, which the count of 0 confirms.
    event.Unsubscribe(&first);
    EXPECT_EQ(event.subscriberCount(), 0u);
}

}  // namespace
}  // namespace hb::test
