#include "tests/support/HousebreakProcess.h"
#include "tests/support/PngPicture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <unistd.h>

namespace hb::test {
namespace {

// The Open fixture's floor spans x and z from -30 to 30 and holds one active guard at the origin
// facing +z (sight volume 12 m, view angle 60° either side). At 10 pixels a metre with a
// 16-pixel border, world (x, z) is pixel (16 + 10 (x + 30), 16 + 10 (30 - z)).
TEST(GuardMapTest, TheMapShowsTheGuardAndItsViewConeTowardsItsFacing) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("hb-guard-map-" + std::to_string(::getpid()) + ".png");
    ProcessResult result =
        RunHousebreak("map --scene " + Fixture("ai/scenes/Open.json").string() + " --scale 10 -o " + file.string());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("1 guards"), std::string::npos) << result.output;
    PngPicture picture = PngPicture::Load(file);
    std::filesystem::remove(file);
    ASSERT_EQ(picture.width, 632);
    auto pixel = [&](float x, float z) {
        return picture.At(16 + static_cast<int>(10 * (x + 30)), 16 + static_cast<int>(10 * (30 - z)));
    };
    std::array<int, 3> guard = pixel(0.1f, -0.2f), ahead = pixel(0.0f, 8.0f), behind = pixel(0.0f, -8.0f);
    EXPECT_GT(guard[0], 200);
    EXPECT_LT(guard[1], 100);
    EXPECT_GT(ahead[0], behind[0] + 40) << "the cone tints the mesh yellow in front of the guard";
    EXPECT_GT(behind[2], behind[0] + 60) << "behind the guard the mesh stays blue";
}

}  // namespace
}  // namespace hb::test
