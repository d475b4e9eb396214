#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace hb::test {
namespace {

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunHousebreak(const std::string& arguments) {
    std::string command = HousebreakBinary().string() + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

nlohmann::json ClosingLine(const std::string& output) {
    size_t end = output.find_last_not_of('\n');
    size_t start = output.rfind('\n', end);
    return nlohmann::json::parse(output.substr(start == std::string::npos ? 0 : start + 1, end - start));
}

std::string FixtureRun(const std::string& extra, const std::string& scene = "scenes/Plain.json") {
    return "--headless --assets " + Fixture("engine").string() + " --scene " + Fixture("engine/" + scene).string() +
           " --seconds 0.5 " + extra;
}

TEST(HeadlessRunTest, PrintsAClosingSummaryAndTheSameHashForTheSameInputs) {
    RunResult first = RunHousebreak(FixtureRun("--seed 7"));
    RunResult again = RunHousebreak(FixtureRun("--seed 7"));
    RunResult otherSeed = RunHousebreak(FixtureRun("--seed 8"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    nlohmann::json summary = ClosingLine(first.output);
    EXPECT_EQ(summary["scene"], "Plain");
    EXPECT_EQ(summary["frames"], 30);  // 0.5 s at 60 frames a second
    EXPECT_NEAR(summary["seconds"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(summary["hash"], ClosingLine(again.output)["hash"]);
    EXPECT_NE(summary["hash"], ClosingLine(otherSeed.output)["hash"]);
}

TEST(HeadlessRunTest, BadArgumentsAreAUsageError) {
    for (const char* arguments : {"--headless --seconds -1", "--headless --frobnicate", "--headless --seed many",
                                  "--headless --input /no/such/file", "--platform tablet"}) {
        RunResult result = RunHousebreak(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments << "\n" << result.output;
    }
}

TEST(HeadlessRunTest, BadSceneOrInputFileFailsWithItsName) {
    RunResult scene = RunHousebreak(FixtureRun("", "bad/short_vector.json"));
    EXPECT_EQ(scene.exitCode, 1);
    EXPECT_NE(scene.output.find("short_vector.json: /objects/0/position: expected an array of 3 numbers"),
              std::string::npos)
        << scene.output;

    RunResult input = RunHousebreak(FixtureRun("--input " + Fixture("engine/bad/not_json.json").string()));
    EXPECT_EQ(input.exitCode, 2);
    EXPECT_NE(input.output.find("not_json.json:1: expected a time in seconds"), std::string::npos) << input.output;
}

}  // namespace
}  // namespace hb::test
