/*
 * Checks that input survives being recorded, written as replay text, parsed and played again. A
 * script is first played through a recorder while each frame's readings are kept as text. The
 * recorded events then go into a Replay, and what is parsed back from its text drives a second
 * back end. Both passes begin a frame, read it and only then add its step, so they reach the same
 * start times as long as the steps survive the text exactly.
 */
#include "engine/input/InputNames.h"
#include "engine/input/RecordingInputBackend.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputBackend.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace hb::test {
namespace {

// Everything the game can ask of a back end in one frame, as one line for comparing.
std::string Reading(const InputBackend& input) {
    std::string text;
    for (const InputNames::Axis& axis : InputNames::Axes()) text += fmt::format("{}={} ", axis.name, input.Axis(axis.name));
    for (std::string_view button : InputNames::Buttons())
        text += fmt::format("{}:{}{}{} ", button, input.Button(button), input.ButtonDown(button), input.ButtonUp(button));
    // No script below touches R, so it shows that an unused key stays quiet in both passes.
    for (KeyCode key : {KeyCode::E, KeyCode::R, KeyCode::Escape})
        text += fmt::format("k{}:{}{} ", static_cast<int>(key), input.KeyDown(key), input.KeyUp(key));
    for (const ScriptedPointerAction& action : input.PointerActions())
        text += fmt::format("p{}:{},{},{} ", static_cast<int>(action.kind), action.position.x, action.position.y, action.control);
    return text;
}

// Steps of uneven length, as a window's frames are.
std::vector<double> UnevenSteps(int frames) {
    std::vector<double> steps;
    // Frames 0, 3, 6 and so on last 0.021 s. Forty frames cover about 0.73 s, which leaves room
    // for the latest event below, at 0.4 s.
    for (int i = 0; i < frames; ++i) steps.push_back(i % 3 == 0 ? 0.021 : 1.0 / 60.0);
    return steps;
}

// Plays `script` through the recorder, writes the recording as a replay, reads it back and plays
// that: every frame must read the same as the original.
void ExpectSameReadings(const std::string& scriptText) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(scriptText, "s.txt", error);
    ASSERT_TRUE(script) << error;
    RecordingInputBackend recorder(std::make_unique<ScriptedInputBackend>(*script));
    Replay replay;
    replay.version = "test";
    replay.scene = "Wall";
    replay.steps = UnevenSteps(40);
    // Has to equal the number of steps, since a replay whose closing line miscounts its frames is
    // refused. The hash only needs its 16 hex digits here, as no world is run.
    replay.endFrames = 40;
    replay.endHash = "0123456789abcdef";
    std::vector<std::string> original;
    double start = 0.0;
    for (double step : replay.steps) {
        recorder.BeginFrame(start);
        original.push_back(Reading(recorder));
        start += step;
    }
    // Taken after the last frame, when the recorder has seen every event.
    replay.script = recorder.recorded();
    std::optional<Replay> read = Replay::Parse(replay.Write(), "r.replay", error);
    ASSERT_TRUE(read) << error << "\n" << replay.Write();
    ScriptedInputBackend player(read->script);
    start = 0.0;
    for (size_t frame = 0; frame < read->steps.size(); ++frame) {
        player.BeginFrame(start);
        EXPECT_EQ(Reading(player), original[frame]) << "frame " << frame + 1 << "\n" << replay.Write();
        start += read->steps[frame];
    }
}

TEST(RecordingRoundTripTest, EveryKindOfInputReadsTheSameFrameByFrameWhenPlayedBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"axes held and changed", "0 axis Vertical 1\n0.1 axis Vertical -0.25\n0.2 axis \"Mouse X\" 3.5\n0.3 axis Vertical 0\n"},
        {"a button held", "0.05 press Fire1\n0.3 release Fire1\n"},
        {"pressed and let go in one frame", "0.1 press Jump\n0.1 release Jump\n"},
        {"a key tapped, then held", "0.1 key E\n0.2 keydown Escape\n0.4 keyup Escape\n"},
        {"taps and clicks", "0.1 tap 640 360\n0.2 click \"MainMenu/Home/Play\"\n"},
    };
    for (const auto& [what, script] : cases) {
        SCOPED_TRACE(what);
        ExpectSameReadings(script);
    }
}

}  // namespace
}  // namespace hb::test
