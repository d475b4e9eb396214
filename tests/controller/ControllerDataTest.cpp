#include "controller/CameraValues.h"
#include "controller/ControllerStats.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

TEST(ControllerDataTest, TheNameTableIsOneRecordWithTheAnimatorsIdentifiers) {
    const Statics& names = Statics::Instance();
    EXPECT_EQ(&names, &Statics::Instance());
    EXPECT_EQ(names.crouchInput, "Jump");
    EXPECT_EQ(names.horizontalMouse, "Mouse X");
    const std::pair<int, const char*> ids[] = {
        {names.horizontalHash, "horizontal"}, {names.verticalHash, "vertical"}, {names.aimHash, "aim"},
        {names.crouchHash, "crouch"},         {names.runHash, "run"},           {names.gunTypeHash, "gunType"},
        {names.takeDownHash, "takeDownType"}, {names.reloadHash, "reload"},     {names.attackHash, "attack"},
        {names.groundedHash, "grounded"}};
    for (const auto& [id, name] : ids) EXPECT_EQ(id, Animator::StringToHash(name)) << name;
    // Shots pass through the player and the guards' sight volumes, and meet every other layer.
    EXPECT_EQ(names.shootLayer.value,
              ~((1u << GameLayers::kIgnoreRaycast) | (1u << GameLayers::kPlayer) | (1u << GameLayers::kSight)));
}

TEST(ControllerDataTest, NewTuningAssetsHaveTheirDefaults) {
    ControllerStats stats;
    // Values are compared by position, so the two lists must keep the same order. The ground check
    // distance starts at 0, too short for the ground ray to reach below the feet, so a new asset
    // needs its own value before a player can stand.
    EXPECT_EQ(std::vector<float>({stats.moveSpeed, stats.sprintSpeed, stats.crouchSpeed, stats.aimSpeed,
                                  stats.rotateSpeed, stats.groundCheckDistance, stats.normalColHieght,
                                  stats.crouchColHieght}),
              std::vector<float>({4, 6, 2, 2, 8, 0, 0, 0}));
    CameraValues camera;
    EXPECT_EQ(std::vector<float>({camera.turnSmoothing, camera.moveSpeed, camera.aimSpeed, camera.speed_x,
                                  camera.speed_y, camera.minAngle, camera.maxAngle}),
              std::vector<float>({0.1f, 8, 25, 8, 8, -35, 35}));
}

// Another component (the detection indicator) may set the run flag between two frames; the
// input handler derives it anew from the sprint input at the next frame.
TEST(ControllerDataTest, ARunFlagSetFromOutsideLastsUntilTheNextFrame) {
    PlayerScenario game;
    game.Frames(2);
    game.flags().isRunning = true;
    EXPECT_TRUE(game.flags().isRunning);
    // The script is empty, so sprint is not held and the flag worked out in this frame is false.
    game.Frames(1);
    EXPECT_FALSE(game.flags().isRunning);
}

}  // namespace
}  // namespace hb::test
