// The level selection as the window draws it: an unlocked level's button is bright and bare, a
// locked one is dim under its padlock.
#include "app/WindowRunner.h"
#include "engine/render/Texture2D.h"
#include "tests/support/HousebreakProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace hb::test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// `row` counts from the top of the picture.
Rgb PixelAt(const Texture2D& picture, int x, int row) {
    size_t at = (static_cast<size_t>(row) * static_cast<size_t>(picture.width()) + static_cast<size_t>(x)) * 4;
    return {picture.pixels()[at], picture.pixels()[at + 1], picture.pixels()[at + 2]};
}

TEST(MenuScreenshotTest, TheLevelSelectionShowsLockedLevelsDimUnderTheirPadlocks) {
    fs::path folder = fs::temp_directory_path() / ("hb-flow-shot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "input.txt") << "0.05 key Escape\n0.2 click \"MainMenu/Home/Play\"\n";
    fs::path file = folder / "selection.png";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ProcessResult run = RunHousebreak("--scene MainMenu --data-dir " + folder.string() + " --input " +
                                      (folder / "input.txt").string() +
                                      " --width 640 --height 360 --after 0.5 --screenshot " + file.string());
    if (run.exitCode == WindowRunner::kNoDisplay) GTEST_SKIP() << "no GL context here:\n" << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    std::shared_ptr<Texture2D> picture = Texture2D::LoadImage(file, error);
    fs::remove_all(folder);
    ASSERT_TRUE(picture) << error;

    // At 640 x 360 a canvas unit is half a pixel: the first row of buttons is centred 30 px
    // above the middle, level 1's at x 155, level 2's at 320.
    Rgb unlocked = PixelAt(*picture, 95, 185);
    Rgb locked = PixelAt(*picture, 260, 185);
    Rgb padlock = PixelAt(*picture, 376, 134);
    EXPECT_GT(unlocked.g, 120) << unlocked.r << " " << unlocked.g << " " << unlocked.b;
    EXPECT_LT(locked.g, unlocked.g - 30) << locked.r << " " << locked.g << " " << locked.b;
    EXPECT_GT(padlock.r, 180) << padlock.r << " " << padlock.g << " " << padlock.b;
    EXPECT_LT(padlock.b, 120) << padlock.r << " " << padlock.g << " " << padlock.b;
}

}  // namespace
}  // namespace hb::test
