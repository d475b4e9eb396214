/*
 * Hands script text straight to InputScript::Parse, with no file or runtime, and checks what comes
 * back. Good text gives events in the order of their lines, each with its kind, name, time and
 * source line; bad text gives an empty result and fills the error string. The file name passed in
 * serves as the prefix of that error.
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
    // The assertions stop the test here, before an empty result is dereferenced or a missing event
    // is indexed.
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events.size(), 5u);
    EXPECT_EQ(script->events[1].name, "Mouse X");
    EXPECT_FLOAT_EQ(script->events[1].value, -0.25f);
    EXPECT_EQ(script->events[2].kind, InputScript::Kind::Press);
    EXPECT_DOUBLE_EQ(script->events[2].time, 2.0);
    EXPECT_EQ(script->events[4].kind, InputScript::Kind::Key);
    EXPECT_EQ(script->events[4].line, 7);
}

TEST(InputScriptTest, RejectsBadLinesNamingTheFileAndLine) {
    // The last two "Mouse" values differ in kind: 11 is a number outside its range, while 1e39 is
    // too large for a float (about 3.4e38 at most) and is reported as not numeric. 3.4e38 still
    // fits, so it gets as far as the range check.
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
        // Names the game does not know would do nothing at all.
        {"0 axis Vertical 1\n1 press Fire9",
         "s.txt:2: unknown button \"Fire9\" (expected \"Fire1\", \"Fire2\", \"Fire3\", \"Jump\", \"Submit\", \"Cancel\")"},
        {"1 release fire1",
         "s.txt:1: unknown button \"fire1\" (expected \"Fire1\", \"Fire2\", \"Fire3\", \"Jump\", \"Submit\", \"Cancel\")"},
        {"1 axis Vertcal 1",
         "s.txt:1: unknown axis \"Vertcal\" (expected \"Horizontal\", \"Vertical\", \"Mouse X\", \"Mouse Y\", "
         "\"Mouse ScrollWheel\")"},
        // Values outside an axis's range stop the player or turn the view into NaN.
        {"1 axis Vertical 1e30", "s.txt:1: axis \"Vertical\" value 1e30 is outside -1 to 1"},
        {"1 axis Horizontal -1.5", "s.txt:1: axis \"Horizontal\" value -1.5 is outside -1 to 1"},
        {"1 axis \"Mouse X\" 3.4e38", "s.txt:1: axis \"Mouse X\" value 3.4e38 is outside -180 to 180"},
        {"1 axis \"Mouse ScrollWheel\" 11", "s.txt:1: axis \"Mouse ScrollWheel\" value 11 is outside -10 to 10"},
        {"1 axis \"Mouse Y\" 1e39", "s.txt:1: axis \"Mouse Y\" needs a numeric value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The limits are inclusive. All six events share time 0, so equal times count as being in order;
// just a step back in time is refused.
TEST(InputScriptTest, AxisValuesAtTheEndsOfTheirRangeAreKept) {
    std::string error;
    auto script = InputScript::Parse("0 axis Vertical -1\n0 axis Horizontal 1\n0 axis \"Mouse X\" 180\n"
                                     "0 axis \"Mouse ScrollWheel\" -10\n0 press Submit\n0 release Cancel\n",
                                     "s.txt", error);
    ASSERT_TRUE(script) << error;
    EXPECT_FLOAT_EQ(script->events[2].value, 180.0f);
}

}  // namespace
}  // namespace hb::test
