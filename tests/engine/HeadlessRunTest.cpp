/*
 * Runs the whole program as a child process and judges it by exit code and printed text alone.
 * FixtureRun builds the command line, RunHousebreak returns the code with the output, and
 * ClosingLine picks the JSON summary out of that output. The tests expect 0 for a finished run, 1
 * for a scene that cannot be read, and 2 for bad arguments or a bad input script.
 */
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>


namespace hb::test {
namespace {

// The scene path is relative to the engine fixture folder, and extra goes last on the command
// line.
std::string FixtureRun(const std::string& extra, const std::string& scene = "scenes/Plain.json") {
    return "--headless --assets " + Fixture("engine").string() + " --scene " + Fixture("engine/" + scene).string() +
           " --seconds 0.5 " + extra;
}

TEST(HeadlessRunTest, PrintsAClosingSummaryAndTheSameHashForTheSameInputs) {
    ProcessResult first = RunHousebreak(FixtureRun("--seed 7"));
    ProcessResult again = RunHousebreak(FixtureRun("--seed 7"));
    ProcessResult otherSeed = RunHousebreak(FixtureRun("--seed 8"));
    // Fatal on failure, since a run that broke off may have no summary to parse.
    ASSERT_EQ(first.exitCode, 0) << first.output;
    nlohmann::json summary = ClosingLine(first.output);
    EXPECT_EQ(summary["scene"], "Plain");
    EXPECT_EQ(summary["frames"], 30);  // 0.5 s at 60 frames a second
    EXPECT_NEAR(summary["seconds"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(summary["hash"], ClosingLine(again.output)["hash"]);
    // A different seed must change the hash; without this check a constant hash would pass the
    // comparison above.
    EXPECT_NE(summary["hash"], ClosingLine(otherSeed.output)["hash"]);
}

TEST(HeadlessRunTest, BadArgumentsAreAUsageError) {
    for (const char* arguments : {"--headless --seconds -1", "--headless --frobnicate", "--headless --seed many",
                                  "--headless --input /no/such/file", "--platform tablet"}) {
        ProcessResult result = RunHousebreak(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments << "\n" << result.output;
    }
}

TEST(HeadlessRunTest, BadSceneOrInputFileFailsWithItsName) {
    ProcessResult scene = RunHousebreak(FixtureRun("", "bad/short_vector.json"));
    EXPECT_EQ(scene.exitCode, 1);
    EXPECT_NE(scene.output.find("short_vector.json: /objects/0/position: expected an array of 3 numbers"),
              std::string::npos)
        << scene.output;

    ProcessResult input = RunHousebreak(FixtureRun("--input " + Fixture("engine/bad/not_json.json").string()));
    // A bad input script counts as a usage error, hence 2 here but 1 for the bad scene above.
    EXPECT_EQ(input.exitCode, 2);
    EXPECT_NE(input.output.find("not_json.json:1: expected a time in seconds"), std::string::npos) << input.output;
}

}  // namespace
}  // namespace hb::test
