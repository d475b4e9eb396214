/*
 * Checks that a frame runs the engine systems in one fixed order, whatever order they were created
 * in. Each pass builds a fresh runtime, creates the systems in a given order, loads a plain scene
 * and runs four frames. The runtime logs the phases of the first three, and the test reads them
 * back from the captured log.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

std::string TracedFrame(const CapturingLogSink& log, int frame) {
    // The colon and space end the frame number, so looking for frame 3 does not match a line for
    // frame 30.
    std::string prefix = "Frame " + std::to_string(frame) + ": ";
    for (const CapturingLogSink::Line& line : log.lines)
        if (line.text.starts_with(prefix)) return line.text.substr(prefix.size());
    // Empty means the frame was not traced, which the check on frame 4 relies on.
    return {};
}

// Every system created, in the reverse of the frame's order and in the order of a window run:
// the frame runs them the same way.
TEST(EngineSystemOrderTest, SystemsRunInTheDeclaredOrderWhicheverWasCreatedFirst) {
    using Create = void (*)(Runtime&);
    // These lambdas capture nothing, so they convert to the plain function pointers held in the
    // lists below.
    auto input = [](Runtime& r) { r.GetSystem<InputSystem>(); };
    auto physics = [](Runtime& r) { r.GetSystem<PhysicsWorld>(); };
    auto navigation = [](Runtime& r) { r.GetSystem<NavigationSystem>(); };
    auto animation = [](Runtime& r) { r.GetSystem<AnimationSystem>(); };
    auto ui = [](Runtime& r) { r.GetSystem<UISystem>(); };
    auto render = [](Runtime& r) { r.GetSystem<RenderSystem>(); };
    auto audio = [](Runtime& r) { r.GetSystem<AudioSystem>(); };
    const std::vector<std::vector<Create>> creationOrders = {
        {audio, render, ui, animation, navigation, physics, input},
        {render, ui, input, physics, audio, navigation, animation},
    };
    for (const std::vector<Create>& order : creationOrders) {
        CapturingLogSink log;
        Runtime::Options options = EngineFixtureOptions();
        options.traceFrames = 3;
        Runtime runtime(options);
        // Runs before the scene is loaded, so that loading cannot create a system first and upset
        // the order under test.
        for (Create create : order) create(runtime);
        ASSERT_TRUE(runtime.LoadSceneNow(Fixture("engine/scenes/Plain.json").string()));
        for (int frame = 0; frame < 4; ++frame) runtime.FixedRateFrame();
        // Frame 3 holds one physics step (0.05 s of 0.02 s steps, 0.04 of them taken before).
        EXPECT_EQ(TracedFrame(log, 3),
                  "input, starts, fixed-update, physics, update, navigation, sequences, animation, late-update, ui, "
                  "render, audio, end");
        EXPECT_EQ(TracedFrame(log, 4), "") << "only the asked-for frames are traced";
    }
}

}  // namespace
}  // namespace hb::test
