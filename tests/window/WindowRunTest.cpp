/*
 * Runs the real program as a child process and judges it by its exit code, its log and the picture
 * it saves. TakeScreenshot builds the command line, runs the house scene at 640 by 360 and loads
 * the saved image; the tests then count colours or compare pixels between a desktop and a phone
 * run. Where the program reports that it has no display, the picture tests are skipped rather than
 * failed.
 */
#include "app/WindowRunner.h"
#include "engine/render/Texture2D.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace hb::test {
namespace {

// The picture stays null unless the run ended with exit code 0 and its image could be loaded, so
// tests check it before use.
struct Shot {
    int exitCode = -1;
    std::string log;
    std::shared_ptr<Texture2D> picture;
};

// Runs `housebreak --screenshot` on SDL's offscreen driver (the machine's display, if any, is
// not used, so the run needs no X server); the variable is this test program's own.
Shot TakeScreenshot(const std::string& name, const std::string& arguments) {
    // The process id keeps test programs running at the same time from sharing a file.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("housebreak-" + name + "-" + std::to_string(::getpid()) + ".png");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ProcessResult run = RunHousebreak("--scene " + Fixture("render/House.json").string() +
                                      " --width 640 --height 360 --screenshot " + file.string() + " " + arguments);
    Shot shot;
    shot.exitCode = run.exitCode;
    shot.log = run.output;
    std::string error;
    if (shot.exitCode == 0) shot.picture = Texture2D::LoadImage(file, error);
    // Removing a file that was never written only returns false, so a failed run can pass through
    // here too.
    std::filesystem::remove(file);
    return shot;
}

size_t DistinctColours(const Texture2D& picture) {
    std::set<uint32_t> colours;
    const std::vector<uint8_t>& pixels = picture.pixels();
    // Looks at every seventh pixel of four bytes each. Since 640 is not a multiple of 7, the
    // sampled columns shift from row to row.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
        colours.insert(static_cast<uint32_t>(pixels[i]) << 16 | static_cast<uint32_t>(pixels[i + 1]) << 8 | pixels[i + 2]);
    return colours.size();
}

TEST(WindowRunTest, AScreenshotOfTheHouseWithThePlayerIsSavedAndIsNotBlank) {
    Shot shot = TakeScreenshot("desktop", "--after 0.5");
    if (shot.exitCode == WindowRunner::kNoDisplay) GTEST_SKIP() << "no GL context here:\n" << shot.log;
    ASSERT_EQ(shot.exitCode, 0) << shot.log;
    EXPECT_NE(shot.log.find("Video driver: offscreen"), std::string::npos) << shot.log;
    ASSERT_TRUE(shot.picture);
    EXPECT_EQ(shot.picture->width(), 640);
    EXPECT_EQ(shot.picture->height(), 360);
    EXPECT_GT(DistinctColours(*shot.picture), 200u);
}

TEST(WindowRunTest, PhoneModeDrawsTheTouchControlsOverTheGame) {
    // Also on scripted input, so that pictures of a scripted run show the controls.
    std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("housebreak-idle-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the script is complete before a
    // child process reads it.
    std::ofstream(script) << "0.0 axis Vertical 0\n";
    for (const std::string& input : {std::string(), " --input " + script.string()}) {
        SCOPED_TRACE(input.empty() ? "touch input" : "scripted input");
        Shot desktop = TakeScreenshot("desktop", "--after 0.3" + input);
        if (desktop.exitCode == WindowRunner::kNoDisplay) GTEST_SKIP() << "no GL context here:\n" << desktop.log;
        Shot phone = TakeScreenshot("phone", "--after 0.3 --platform phone" + input);
        ASSERT_EQ(phone.exitCode, 0) << phone.log;
        ASSERT_TRUE(desktop.picture && phone.picture);
        // The fire button's outline: 2.3 units of a tenth of the screen's height in from the
        // bottom-right corner, 1.2 units across.
        float unit = 36.0f;
        int x = static_cast<int>(640 - 2.3f * unit);
        // With a unit of 36 pixels, the centre is 82.8 in from both edges, and 1.2 units further
        // up gives a point near (557, 234).
        int y = static_cast<int>(360 - 2.3f * unit - 1.2f * unit);
        int changed = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            // Five rows around that point allow for rounding; one of them differing by more than
            // 20 in its first colour byte is enough.
            size_t at = (static_cast<size_t>(y + dy) * 640 + static_cast<size_t>(x)) * 4;
            changed += std::abs(desktop.picture->pixels()[at] - phone.picture->pixels()[at]) > 20 ? 1 : 0;
        }
        EXPECT_GT(changed, 0);
    }
    std::filesystem::remove(script);
}

TEST(WindowRunTest, BadWindowArgumentsAreUsageErrors) {
    // Only the exit code counts here: 2 for a size too small, a negative time, and a screenshot
    // asked of a headless run.
    for (const char* arguments : {"--width 10", "--after -1", "--headless --screenshot x.png"})
        EXPECT_EQ(RunHousebreak(arguments).exitCode, 2) << arguments;
}

}  // namespace
}  // namespace hb::test
