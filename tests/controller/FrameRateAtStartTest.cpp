#include "tests/controller/PlayerScenario.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// A level with the player runs at 31 frames a second from its very first frame, in the fixture
// and in the shipped level.
TEST(FrameRateAtStartTest, TheFirstFrameOfALevelAlreadyLastsAThirtyFirstOfASecond) {
    for (bool shipped : {false, true}) {
        std::unique_ptr<PlayerScenario> game =
            shipped ? PlayerScenario::OnTestRange("") : std::make_unique<PlayerScenario>();
        ASSERT_TRUE(game->loaded());
        game->Frames(1);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 31.0f) << (shipped ? "test level" : "fixture");
        EXPECT_NEAR(game->runtime().clock().unscaledTime, 1.0 / 31.0, 1e-9);
    }
}

}  // namespace
}  // namespace hb::test
