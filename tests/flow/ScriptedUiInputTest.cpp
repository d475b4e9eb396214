// The engine pieces the menus need: keys that come up, scripted taps and clicks on the user
// interface, and event lists that hand a control's value to the operation they call.
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Gives back an empty script when parsing fails, so the test records the error and goes on without
// reading an empty optional. ASSERT_TRUE cannot be used here, because it returns from the function
// without a value.
InputScript Parsed(const std::string& text) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, "s.txt", error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript{};
}

// A tap is one line but two events: down in the frame at 0.0, up in the next at 0.5. A keydown has
// no such automatic release, so at 1.5 the key is held and reports neither; its up comes with the
// keyup line at 2.0, and by 2.5 that has passed too.
TEST(ScriptedUiInputTest, KeysComeUpWhenReleasedOrTheFrameAfterATap) {
    ScriptedInputBackend input(Parsed("0.0 key Escape\n"
                                      "1.0 keydown Escape\n"
                                      "2.0 keyup Escape\n"));
    struct Frame {
        double start;
        bool down;
        bool up;
    } frames[] = {{0.0, true, false}, {0.5, false, true}, {1.0, true, false}, {1.5, false, false},
                  {2.0, false, true}, {2.5, false, false}};
    // The frames must be begun in rising time, since what a key reports depends on the frames
    // before.
    for (const Frame& frame : frames) {
        input.BeginFrame(frame.start);
        EXPECT_EQ(input.KeyDown(KeyCode::Escape), frame.down) << frame.start;
        EXPECT_EQ(input.KeyUp(KeyCode::Escape), frame.up) << frame.start;
    }
}

// Both lines carry the same time, so they arrive together and in script order. Frames before and
// after are checked to be empty, because an action that stayed on would press its control again.
TEST(ScriptedUiInputTest, TapsAndClicksArriveInTheirFrameOnly) {
    ScriptedInputBackend input(Parsed("0.5 tap 640 360\n"
                                      "0.5 click \"Menu/Play\"\n"));
    input.BeginFrame(0.0);
    EXPECT_TRUE(input.PointerActions().empty());
    input.BeginFrame(0.5);
    std::vector<ScriptedPointerAction> actions = input.PointerActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, ScriptedPointerAction::Kind::Tap);
    EXPECT_EQ(actions[0].position, Vec2(640.0f, 360.0f));
    EXPECT_EQ(actions[1].kind, ScriptedPointerAction::Kind::Click);
    EXPECT_EQ(actions[1].control, "Menu/Play");
    EXPECT_EQ(actions[1].line, 2);
    input.BeginFrame(1.0);
    EXPECT_TRUE(input.PointerActions().empty());
}

// Each message starts with the script's name and line. A tap at -5 consists of valid numbers and
// so gets its own message with the position, while "ten" is no number and gets the expected form.
TEST(ScriptedUiInputTest, BadKeyTapAndClickLinesNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 keydown Space", "s.txt:1: unknown key \"Space\" (expected E, R or Escape)"},
        {"1 keyup", "s.txt:1: expected: <time> keyup <key>"},
        {"1 tap 10", "s.txt:1: expected: <time> tap <x> <y> (screen pixels from the bottom-left corner)"},
        {"1 tap ten 10", "s.txt:1: expected: <time> tap <x> <y> (screen pixels from the bottom-left corner)"},
        {"1 tap -5 10", "s.txt:1: tap at (-5, 10) is off the screen"},
        {"1 click", "s.txt:1: expected: <time> click \"<object path of a control>\""},
        {"1 click \"\"", "s.txt:1: expected: <time> click \"<object path of a control>\""},
        {"1 click A B", "s.txt:1: expected: <time> click \"<object path of a control>\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A slider bound with "passValue" to an operation that takes no number does not load.
TEST(ScriptedUiInputTest, PassingAValueNeedsAnOperationThatTakesOne) {
    Runtime runtime;
    // Puts one call into the onValueChanged list of slider S and builds the scene. Target carries
    // both a Slider and a Button, so a call can name an operation that takes a number or one that
    // takes nothing.
    auto load = [&](const char* call) {
        std::string text = std::string(R"({"objects": [{"name": "Target", "components": [{"type": "Slider"}, {"type": "Button"}]},
            {"name": "S", "components": [{"type": "Slider", "onValueChanged": [)") + call + "]}]}]}";
        return SceneLoader::Build(nlohmann::json::parse(text), "s.json", runtime.assets());
    };
    // The valid call comes first: it shows that the surrounding scene loads, so the two failures
    // below are due to their calls.
    EXPECT_TRUE(load(R"({"target": "Target", "component": "Slider", "operation": "SetValue", "passValue": true})").scene);
    // SetActive does take a value, so the operation is not the problem here. The call gives two
    // sources for one parameter, the slider's value and a fixed argument, and is refused for that.
    SceneLoader::Result withArgument =
        load(R"({"target": "S", "component": "GameObject", "operation": "SetActive", "passValue": true, "argument": 1})");
    EXPECT_FALSE(withArgument.scene);
    EXPECT_NE(withArgument.error.find("a call that passes the value takes no \"argument\""), std::string::npos)
        << withArgument.error;
    // Press takes nothing, so the slider's value has nowhere to go, and the error names the
    // operation.
    SceneLoader::Result noArgument =
        load(R"({"target": "Target", "component": "Button", "operation": "Press", "passValue": true})");
    EXPECT_FALSE(noArgument.scene);
    EXPECT_NE(noArgument.error.find("operation \"Press\" takes no number or flag to pass a value to"), std::string::npos)
        << noArgument.error;
}

}  // namespace
}  // namespace hb::test
