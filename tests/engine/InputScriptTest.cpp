/*
 * Checks the parser that turns timed text lines into a list of input events. One well-formed
 * script covers comments, blank lines, quoted names and the event kinds, and a table of malformed
 * ones pins down the exact message for each. On failure the result of Parse tests false and the
 * reason is in the error argument.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

TEST(InputScriptTest, ReadsTimedAxesButtonsAndKeys) {
    std::string error;
    auto script = InputScript::Parse(
        "# walk forward, then look and aim\n"
        "0.0 axis Vertical 1\n"
        "1.5 axis \"Mouse X\" -0.25   # quoted names hold spaces\n"
        "2 press Fire2\n"
        "\n"
        "3.0 release Fire2\n"
        "3.5 key E\n",
        "walk.txt", error);
    ASSERT_TRUE(script) << error;
    // Seven lines give five events, because the comment line and the blank line produce none.
    ASSERT_EQ(script->events.size(), 5u);
    EXPECT_EQ(script->events[1].name, "Mouse X");
    EXPECT_FLOAT_EQ(script->events[1].value, -0.25f);
    EXPECT_EQ(script->events[2].kind, InputScript::Kind::Press);
    EXPECT_DOUBLE_EQ(script->events[2].time, 2.0);
    EXPECT_EQ(script->events[4].kind, InputScript::Kind::Key);
    EXPECT_EQ(script->events[4].line, 7);
}

TEST(InputScriptTest, RejectsBadLinesNamingTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"soon axis Vertical 1", "s.txt:1: expected a time in seconds, got \"soon\""},
        {"-1 key E", "s.txt:1: expected a time in seconds, got \"-1\""},
        {"1 axis Vertical", "s.txt:1: axis \"Vertical\" needs a numeric value"},
        {"1 axis Vertical fast", "s.txt:1: axis \"Vertical\" needs a numeric value"},
        {"1 wiggle Fire1", "s.txt:1: unknown event kind \"wiggle\""},
        {"1 press Fire1 now", "s.txt:1: too many words"},
        {"1 press \"Fire1", "s.txt:1: unterminated quote"},
        {"2 key E\n1 key R", "s.txt:2: events must be in time order"},
        {"1 press", "s.txt:1: expected: <time> axis|press|release|key <name> [value]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace hb::test
