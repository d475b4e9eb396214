#include "app/WindowRunner.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace hb::test {
namespace {

// The declared moments of a frame, in order; a physics step is its FixedUpdates and the world step.
const std::vector<std::string> kDeclaredOrder = {"input",     "starts",    "step",        "update", "navigation",
                                                 "sequences", "animation", "late-update", "ui",     "render",
                                                 "audio",     "end"};

// "Frame 3: input, starts, fixed-update, physics, ..." lines of a run's output, by frame.
std::map<int, std::vector<std::string>> TracedFrames(const std::string& output) {
    std::map<int, std::vector<std::string>> frames;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        int frame = 0;
        char rest[512] = {};
        if (std::sscanf(line.c_str(), "Frame %d: %511[^\n]", &frame, rest) != 2) continue;
        std::vector<std::string> moments;
        std::istringstream items(rest);
        for (std::string item; std::getline(items, item, ',');) {
            item.erase(0, item.find_first_not_of(' '));
            if (item == "physics" && !moments.empty() && moments.back() == "fixed-update") moments.back() = "step";
            else moments.push_back(item);
        }
        frames[frame] = moments;
    }
    return frames;
}

// The moments must come in declared order (steps may repeat); returns the first one out of place.
std::string FirstOutOfOrder(const std::vector<std::string>& moments) {
    long rank = -1;
    for (const std::string& moment : moments) {
        auto at = std::find(kDeclaredOrder.begin(), kDeclaredOrder.end(), moment);
        if (at == kDeclaredOrder.end()) return "unknown moment " + moment;
        long next = at - kDeclaredOrder.begin();
        if (next < rank || (next == rank && moment != "step")) return moment;
        rank = next;
    }
    return {};
}

std::vector<std::string> Without(std::vector<std::string> moments, const std::vector<std::string>& dropped) {
    std::erase_if(moments, [&](const std::string& m) { return std::find(dropped.begin(), dropped.end(), m) != dropped.end(); });
    return moments;
}

// The window run creates the renderer, the interface and the input first; the headless one
// creates each system where the game first asks for it. Both step the world in one order.
TEST(SystemOrderTest, WindowAndHeadlessRunsCallTheEngineSystemsInTheDeclaredOrder) {
    std::filesystem::path shot = std::filesystem::temp_directory_path() / ("housebreak-order-" + std::to_string(::getpid()) + ".png");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string scene = "--scene " + Fixture("render/House.json").string() + " --trace-frames 4 ";
    ProcessResult window = RunHousebreak(scene + "--width 320 --height 200 --after 0.1 --screenshot " + shot.string());
    std::filesystem::remove(shot);
    if (window.exitCode == WindowRunner::kNoDisplay) GTEST_SKIP() << "no GL context here:\n" << window.output;
    ASSERT_EQ(window.exitCode, 0) << window.output;
    ProcessResult headless = RunHousebreak(scene + "--headless --seconds 0.1");
    ASSERT_EQ(headless.exitCode, 0) << headless.output;

    std::map<int, std::vector<std::string>> windowFrames = TracedFrames(window.output);
    std::map<int, std::vector<std::string>> headlessFrames = TracedFrames(headless.output);
    ASSERT_EQ(windowFrames.size(), 4u) << window.output;
    ASSERT_EQ(headlessFrames.size(), 4u) << headless.output;
    for (const auto& [frame, moments] : windowFrames) EXPECT_EQ(FirstOutOfOrder(moments), "") << "window frame " << frame;
    for (const auto& [frame, moments] : headlessFrames) EXPECT_EQ(FirstOutOfOrder(moments), "") << "headless frame " << frame;
    EXPECT_THAT(windowFrames[3], ::testing::IsSupersetOf({"input", "step", "animation", "ui", "render"}));
    // Past the first frame, the headless run is the window run without its drawing (it runs the
    // interface only once something in the scene, like the player's HUD, asks for it).
    for (int frame = 2; frame <= 4; ++frame)
        EXPECT_EQ(Without(windowFrames[frame], {"ui", "render"}), Without(headlessFrames[frame], {"ui"})) << "frame " << frame;
}

}  // namespace
}  // namespace hb::test
