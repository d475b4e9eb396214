#include "controller/Statics.h"
#include "engine/data/AssetDatabase.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/scene/Layers.h"
#include "engine/time/Runtime.h"
#include "tests/support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hb::test {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

std::vector<std::string> Errors(const CapturingLogSink& log) {
    std::vector<std::string> errors;
    for (const CapturingLogSink::Line& line : log.lines)
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

// A level wired wrong says so when it loads, naming the file, the object, the component and the
// field, instead of leaving a player that stands still. The camera rig comes from a template: its
// fault is told once against the template's file, and again where the scene places a copy.
TEST(WiringTest, AMisWiredLevelNamesFileObjectComponentAndFieldOfEachFault) {
    Log::SetConsoleEnabled(false);
    CapturingLogSink log;
    Runtime::Options options;
    options.assetsRoot = Fixture("controller");
    Runtime runtime(options);
    std::string scene = Fixture("structure/MisWired.json").string();
    ASSERT_TRUE(runtime.LoadSceneNow(scene)) << "a mis-wired scene still loads and runs";
    const std::vector<std::string> expected = {
        "../structure/MisWiredRig.json: CameraRig: CameraHandler.pivot: is not set",
        scene + ": CameraRig: CameraHandler.pivot: is not set",
        scene + ": Characters/Player: StatesMananger.modelPrefab: is not set",
        scene + ": Characters/Player: StatesMananger.resources: is not set",
        scene + ": Characters/Player: StatesMananger.controllerCollider: needs a CapsuleCollider on the same object",
        scene + ": Characters/Player: StatesMananger.anim: needs an Animator on the same object",
        scene + ": Input: InputHandler.states: is not set",
    };
    EXPECT_THAT(Errors(log), UnorderedElementsAreArray(expected));
    log.lines.clear();
    runtime.RunFor(0.5);
    EXPECT_THAT(Errors(log), IsEmpty()) << "told once, at load, not every frame";
    Log::SetConsoleEnabled(true);
}

TEST(WiringTest, TheShippedTestRangeIsWiredCompletely) {
    CapturingLogSink log;
    Runtime runtime;
    ASSERT_TRUE(runtime.LoadSceneNow("TestRange"));
    runtime.RunFor(0.2);
    EXPECT_THAT(Errors(log), IsEmpty());
}

// The code's layer numbers and the build list's names for them are one table.
TEST(WiringTest, TheGameLayersAreNamedInTheShippedBuildList) {
    Runtime runtime;
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), GameLayers::kIgnoreRaycast);
    EXPECT_EQ(Layers::NameToLayer("Player"), GameLayers::kPlayer);
    EXPECT_EQ(Layers::NameToLayer("NoGround"), GameLayers::kNoGround);
    EXPECT_EQ(Layers::NameToLayer("Controller"), GameLayers::kController);
    EXPECT_EQ(Layers::NameToLayer("Sight"), GameLayers::kSight);
    EXPECT_EQ(Layers::NameToLayer("DormantRagdoll"), GameLayers::kDormantRagdoll);
    // A sight volume meets the player and nothing else; dormant bones meet nothing at all.
    EXPECT_EQ(Layers::CollisionMask(GameLayers::kSight), 1u << GameLayers::kPlayer);
    EXPECT_EQ(Layers::CollisionMask(GameLayers::kDormantRagdoll), 0u);
    EXPECT_FALSE(Layers::GetIgnoreLayerCollision(0, 0));
    EXPECT_FALSE(Layers::GetIgnoreLayerCollision(GameLayers::kPlayer, 0));
    EXPECT_FALSE(Statics::Instance().shootLayer.Contains(GameLayers::kSight));
}

}  // namespace
}  // namespace hb::test
