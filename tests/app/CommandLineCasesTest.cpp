// What the housebreak program says to bad command lines and input scripts, with its exit codes.
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

struct Case {
    std::string arguments;
    int exitCode;
    std::string message;  // a line of the output, or part of one
};

std::string Assets() { return " --assets " + Fixture("navigation").string(); }
std::string Script(const std::string& name) { return " --input " + Fixture("readers/" + name).string(); }

TEST(CommandLineCasesTest, BadValuesGetAPlainMessageAndTheirExitCode) {
    const std::string seconds = "--seconds: expected a number of seconds above 0, at most 86400, got ";
    const std::string after = "--after: expected a number of seconds from 0 to 3600, got ";
    const std::string notListed =
        "Scene \"Nowhere\" is not in the build list; its scenes are Wall, Corridor, NoWalkable, Empty, Islands, House";
    std::vector<Case> cases{
        {"--headless --seconds nan", 2, seconds + "\"nan\""},
        {"--headless --seconds inf", 2, seconds + "\"inf\""},
        {"--headless --seconds 1e300", 2, seconds + "\"1e300\""},
        {"--headless --seconds -1", 2, seconds + "\"-1\""},
        {"--headless --seconds 0", 2, seconds + "\"0\""},
        {"--headless --seconds abc", 2, seconds + "\"abc\""},
        {"--screenshot x.png --after nan", 2, after + "\"nan\""},
        {"--screenshot x.png --after 1e300", 2, after + "\"1e300\""},
        {"--screenshot x.png --after -0.5", 2, after + "\"-0.5\""},
        {"--platform tablet", 2, "--platform: expected desktop or phone, got \"tablet\""},
        {"map --scene Wall -o x.png --scale nan", 2, "--scale: expected a number of pixels per metre from 1 to 200, got \"nan\""},
        // A scene name that is not in the build list is a bad argument in every mode.
        {"--headless --scene Nowhere" + Assets(), 2, notListed},
        {"--scene Nowhere" + Assets(), 2, notListed},
        {Assets() + " map --scene Nowhere -o x.png", 2, notListed},
        // Input scripts name the file, the line and the names there are.
        {"--headless --seconds 1 --scene Wall" + Assets() + Script("UnknownButton.txt"), 2,
         Fixture("readers/UnknownButton.txt").string() +
             ":3: unknown button \"Fire9\" (expected \"Fire1\", \"Fire2\", \"Fire3\", \"Jump\", \"Submit\", \"Cancel\")"},
        {"--headless --seconds 1 --scene Wall" + Assets() + Script("HugeAxis.txt"), 2,
         Fixture("readers/HugeAxis.txt").string() + ":1: axis \"Vertical\" value 1e30 is outside -1 to 1"},
        // Values that are fine.
        {"--headless --seconds 0.05 --scene Wall --platform PHONE" + Assets(), 0, "\"scene\":\"Wall\""},
    };
    for (const Case& c : cases) {
        ProcessResult run = RunHousebreak(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("1797"), std::string::npos) << c.arguments << ": no limits of a double in full";
    }
}

}  // namespace
}  // namespace hb::test
