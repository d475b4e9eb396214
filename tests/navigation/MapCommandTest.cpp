#include "tests/support/HousebreakProcess.h"
#include "tests/support/PngPicture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <unistd.h>


namespace hb::test {
namespace {

std::string MapOf(const std::string& arguments) {
    return "--assets " + Fixture("navigation").string() + " map " + arguments;
}

std::filesystem::path OutputFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("hb-map-" + std::to_string(::getpid()) + "-" + name);
}

using Picture = PngPicture;

Picture Load(const std::filesystem::path& file) { return PngPicture::Load(file); }

// The Wall scene spans x and z from -10 to 10: at 10 pixels a metre with a 16-pixel border,
// world (x, z) is pixel (16 + 10 (x + 10), 16 + 10 (10 - z)).
TEST(MapCommandTest, DrawsTheMeshAndTheCollidersFromAbove) {
    std::filesystem::path file = OutputFile("wall.png");
    ProcessResult result = RunHousebreak(MapOf("--scene Wall --scale 10 -o " + file.string()));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Map of scene \"Wall\" written to " + file.string()), std::string::npos);
    Picture picture = Load(file);
    std::filesystem::remove(file);
    // 20 m at 10 pixels a metre plus two borders of 16 is 232. This is asserted before any pixel
    // is read, because At does no bounds check.
    ASSERT_EQ(picture.width, 232);
    ASSERT_EQ(picture.height, 232);

    auto pixel = [&](float x, float z) { return picture.At(16 + static_cast<int>(10 * (x + 10)), 16 + static_cast<int>(10 * (10 - z))); };
    auto onMesh = [](std::array<int, 3> c) { return c[2] > c[0] + 60; };  // blue
    // Red close to blue means no tint, and red above 40 rules out the border colour (24, 24, 28).
    auto grey = [](std::array<int, 3> c) { return std::abs(c[0] - c[2]) < 12 && c[0] > 40; };
    // Mostly: polygon outlines cross the mesh in dark lines.
    auto mostlyOnMesh = [&](float x, float z) {
        int blue = 0;
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz) blue += onMesh(pixel(x + 0.1f * dx, z + 0.1f * dz)) ? 1 : 0;
        // The samples form a 5 by 5 grid one pixel apart, so 13 of the 25 make a majority.
        return blue > 12;
    };
    EXPECT_TRUE(mostlyOnMesh(0, -5));
    EXPECT_TRUE(mostlyOnMesh(7.5f, 0));   // past the wall's end
    EXPECT_TRUE(grey(pixel(-5, 0)));      // the wall
    EXPECT_TRUE(grey(pixel(-9.8f, -9.8f)));  // the floor's rim, where agents keep clear
    EXPECT_GT(pixel(-5, 0)[0], pixel(-9.8f, -9.8f)[0] + 40) << "higher colliders are lighter";
    EXPECT_EQ(picture.At(2, 2), (std::array<int, 3>{24, 24, 28}));  // the border
}

TEST(MapCommandTest, BadArgumentsAreAUsageError) {
    std::filesystem::path file = OutputFile("bad.png");
    for (const std::string& arguments :
         {MapOf("-o " + file.string()), MapOf("--scene Wall"), MapOf("--scene Nowhere -o " + file.string()),
          MapOf("--scene Wall --scale 0 -o " + file.string()), MapOf("--scene Wall --frobnicate -o " + file.string())}) {
        ProcessResult result = RunHousebreak(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments << "\n" << result.output;
        EXPECT_FALSE(std::filesystem::exists(file)) << arguments;
    }
    // A folder at the target is a bad argument too, found before anything is drawn.
    std::string folder = std::filesystem::temp_directory_path().string();
    ProcessResult unwritable = RunHousebreak(MapOf("--scene Wall -o " + folder));
    EXPECT_EQ(unwritable.exitCode, 2) << unwritable.output;
    EXPECT_NE(unwritable.output.find(folder + ": it is a folder, not a regular file; nothing was written"), std::string::npos)
        << unwritable.output;
}

}  // namespace
}  // namespace hb::test
