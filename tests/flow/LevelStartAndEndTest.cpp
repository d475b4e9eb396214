// How a level starts and how play ends: the camera looks the way the spawn point faces, a fall
// out of an open level is caught and fails it with its own text, and the last level leads to an
// ending with the player's totals before the menu.
#include "controller/CameraHandler.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "flow/LevelStart.h"
#include "tests/flow/FlowScenario.h"

#include <cmath>

namespace hb::test {
namespace {

using LevelStartAndEndTest = FlowScenario;

TEST_F(LevelStartAndEndTest, EveryLevelStartsWithTheCameraLookingTheWayItsSpawnPointFaces) {
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Start("SplashScene");
        ASSERT_TRUE(LevelStart::Load(runtime(), level));
        Run(0.5);
        const Transform& spawn = Object("Spawn/Level" + std::to_string(level)).transform();
        const Transform& rig = CameraHandler::Instance()->transform();
        EXPECT_GT(glm::dot(rig.forward(), spawn.forward()), 0.999f)
            << "the rig looks along " << rig.forward().x << ", " << rig.forward().z << "; the spawn faces "
            << spawn.forward().x << ", " << spawn.forward().z;
    }
}

// The fixture's room without its walls: walking on, the player steps off the floor.
TEST_F(LevelStartAndEndTest, APlayerWhoWalksOffAnOpenLevelIsOutAndTheLevelFailsWithItsOwnText) {
    Start(LevelFixture(), "0.2 axis \"Vertical\" 1\n");
    scene().Destroy(Object("Walls"));
    RunUntil(10.0);
    LevelManager& level = *LevelManager::Instance();
    EXPECT_EQ(level.outcome(), LevelManager::Outcome::Failed);
    EXPECT_TRUE(Shown("LevelUI/FailedPanel"));
    EXPECT_EQ(Object("LevelUI/FailedPanel/Reason").GetComponent<Text>()->text, "You fell.");
    float caughtAt = Object("Player").transform().position().y;
    EXPECT_LT(caughtAt, -20.0f);
    EXPECT_GT(caughtAt, -21.0f) << "caught on the step it crossed the line";
    RunUntil(20.0);
    EXPECT_FLOAT_EQ(Object("Player").transform().position().y, caughtAt) << "and it falls no further";
}

TEST_F(LevelStartAndEndTest, AfterTheLastLevelTheEndingShowsThePlayersTotalsAndThenTheMenu) {
    // Level 4 with one alarm, then level 5 with two, then on from the last level.
    Start(LevelFixture(), "0.2 click \"LevelUI/Debug/Alarm\"\n"
                          "0.3 click \"LevelUI/Debug/Complete\"\n"
                          "0.6 click \"LevelUI/Debug/Alarm\"\n"
                          "0.7 click \"LevelUI/Debug/Alarm\"\n"
                          "0.8 click \"LevelUI/Debug/Complete\"\n"
                          "1.0 click \"LevelUI/CompletePanel/Next\"\n"
                          "2.0 click \"Ending/Menu\"\n");
    DataHandler::Instance()->selectedLevelIndex = 4;
    RunUntil(0.4);
    ASSERT_TRUE(runtime().LoadSceneNow(LevelFixture()));
    DataHandler::Instance()->selectedLevelIndex = 5;
    RunUntil(1.5);
    ASSERT_EQ(sceneName(), "Ending");
    EXPECT_EQ(DataHandler::Instance()->selectedLevelIndex, 0) << "the next level is still the first";
    EXPECT_TRUE(SavedData()->levels[0]->unlocked);
    auto text = [&](const std::string& path) { return Object(path).GetComponent<Text>()->text; };
    EXPECT_EQ(text("Ending/Alarms"), "Alarms raised: 3");
    EXPECT_EQ(text("Ending/Time"), "Time played: 0:01") << "0.3 s and 0.4 s";
    EXPECT_EQ(text("Ending/Levels"), "Levels cleared: 2 of 6");
    RunUntil(2.5);
    EXPECT_EQ(sceneName(), "MainMenu");
}

}  // namespace
}  // namespace hb::test
