/*
 * Drives a DynamicResolution with made-up frame times, without a window or a renderer, and checks
 * the scale it ends on. Play feeds the stretches to Update in order, one call per frame, and
 * returns the last scale. SetScale(0) puts the object in automatic mode, where the scale follows
 * the frame times; the other values passed here fix it within the range from kLowest to 1.
 */
#include "engine/render/DynamicResolution.h"

#include <gtest/gtest.h>

#include <vector>

namespace hb::test {
namespace {

struct Stretch {
    double frameSeconds;
    double seconds;
};

// An empty list returns the current scale. A stretch no longer than its frame gives a single
// Update, which is how {5.0, 5.0} stands for one stall of five seconds.
float Play(DynamicResolution& resolution, const std::vector<Stretch>& stretches) {
    float scale = resolution.scale();
    for (const Stretch& stretch : stretches)
        for (double played = 0.0; played < stretch.seconds; played += stretch.frameSeconds)
            scale = resolution.Update(stretch.frameSeconds);
    return scale;
}

struct ScaleCase {
    const char* name;
    std::vector<Stretch> frames;
    float expected;
};

TEST(DynamicResolutionTest, TheAutomaticScaleFollowsTheFrameTimeWithoutSeesawing) {
    constexpr double kSlow = 1.0 / 20.0;
    constexpr double kFine = 1.0 / 40.0;
    constexpr double kQuick = 1.0 / 60.0;
    const ScaleCase cases[] = {
        {"quick frames keep the full size", {{kQuick, 10.0}}, 1.0f},
        {"a frame cap of 30 a second keeps the full size", {{1.0 / 29.5, 10.0}}, 1.0f},
        {"a moment of slow frames is waited out", {{kQuick, 1.0}, {kSlow, 0.3}, {kQuick, 1.0}}, 1.0f},
        {"slow frames lower it a step", {{kSlow, 0.8}}, 0.875f},
        {"slow frames go on lowering it, to the lowest step", {{kSlow, 30.0}}, DynamicResolution::kLowest},
        {"a single stall says nothing", {{kQuick, 1.0}, {5.0, 5.0}, {kQuick, 1.0}}, 1.0f},
        {"between 30 and 50 frames a second it holds", {{kSlow, 0.55}, {kFine, 20.0}}, 0.875f},
        {"quick frames raise it again", {{kSlow, 0.55}, {kQuick, 3.0}}, 1.0f},
    };
    for (const ScaleCase& scaleCase : cases) {
        DynamicResolution resolution;
        resolution.SetScale(0.0f);
        ASSERT_TRUE(resolution.automatic());
        EXPECT_FLOAT_EQ(Play(resolution, scaleCase.frames), scaleCase.expected) << scaleCase.name;
    }
}

TEST(DynamicResolutionTest, AFixedScaleStaysAsSetWithinItsRange) {
    const float set[] = {1.0f, 0.75f, 0.1f, 3.0f};
    const float kept[] = {1.0f, 0.75f, DynamicResolution::kLowest, 1.0f};
    for (size_t i = 0; i < std::size(set); ++i) {
        DynamicResolution resolution;
        resolution.SetScale(set[i]);
        EXPECT_FALSE(resolution.automatic());
        // Ten frames a second is slower than the 20 that lower an automatic scale, so an unchanged
        // result shows that Update leaves a fixed one alone.
        EXPECT_FLOAT_EQ(Play(resolution, {{1.0 / 10.0, 5.0}}), kept[i]) << set[i];
    }
}

}  // namespace
}  // namespace hb::test
