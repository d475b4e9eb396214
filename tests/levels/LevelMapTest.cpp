// `housebreak map --level N` draws the level as it starts: its own guards, its spawn point in
// white and its objectives from yellow (first) to magenta (last).
#include "tests/support/HousebreakProcess.h"
#include "tests/support/PngPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace hb::test {
namespace {

// A pixel counts when all three channels match exactly, so one that is blended with or covered by
// another colour adds nothing.
int CountPixels(const PngPicture& picture, std::array<int, 3> colour) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) count += picture.At(x, y) == colour ? 1 : 0;
    return count;
}

TEST(LevelMapTest, DrawsTheLevelsGuardsSpawnAndObjectives) {
    struct Case {
        int level;
        const char* guards;
    };
    for (Case level : {Case{1, "3 guards"}, Case{5, "6 guards"}}) {
        SCOPED_TRACE(level.level);
        // The process id keeps test processes that run side by side from writing over each other's
        // picture. The two cases use the same name, one after the other.
        std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("hb-level-map-" + std::to_string(::getpid()) + ".png");
        ProcessResult result =
            RunHousebreak("map --level " + std::to_string(level.level) + " --scale 10 -o " + file.string());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(level.guards), std::string::npos) << result.output;
        PngPicture picture = PngPicture::Load(file);
        std::filesystem::remove(file);
        ASSERT_GT(picture.width, 0);
        // At 10 pixels a metre, 100 pixels are one square metre of the map, so each of these marks
        // must cover more than that in its exact colour.
        EXPECT_GT(CountPixels(picture, {255, 255, 255}), 100) << "the spawn point";
        EXPECT_GT(CountPixels(picture, {255, 220, 40}), 100) << "the first objective";
        EXPECT_GT(CountPixels(picture, {230, 40, 220}), 100) << "the last objective";
    }
}

// Exit code 2 stands for bad arguments: the first line names nothing to draw, the second names a
// scene and a level at once.
TEST(LevelMapTest, WantsASceneOrALevelButNotBoth) {
    for (const char* arguments : {"map -o x.png", "map --scene House01Scene --level 1 -o x.png"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunHousebreak(arguments).exitCode, 2);
    }
}

}  // namespace
}  // namespace hb::test
