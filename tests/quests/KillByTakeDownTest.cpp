// A kill objective played for real: the player takes a patrolling guard down with scripted input.
#include "flow/LevelManager.h"
#include "quests/KillObjective.h"
#include "quests/Quest.h"
#include "tests/controller/PlayerScenario.h"

#include "engine/ui/Text.h"

namespace hb::test {
namespace {

TEST(KillByTakeDownTest, TakingTheGuardDownCompletesTheObjectiveAndTheLevel) {
    PlayerScenario game("0.5 key E\n", Platform::Desktop, AssetDatabase::DefaultRoot(),
                        Fixture("quests/TakeDown.json").string());
    ASSERT_TRUE(game.loaded());
    Scene& scene = game.runtime().scene();
    auto& kill = *scene.Find("Quests/Level0/TakeDown")->GetComponent<KillObjective>();
    Quest& quest = *scene.Find("Quests/Level0")->GetComponent<Quest>();
    game.RunUntil(0.4);
    EXPECT_EQ(scene.Find("UI/Hint")->GetComponent<Text>()->text, "Take down 0/1");
    game.RunUntil(4.0);
    EXPECT_EQ(kill.currentAmount, 1) << "the guard is counted once, however its death is reported";
    EXPECT_TRUE(kill.IsComplete());
    EXPECT_FALSE(scene.Find("Quests/Level0/TakeDown")->activeSelf());
    EXPECT_TRUE(quest.QuestInfo().QuestCompleted());
    EXPECT_EQ(LevelManager::Instance()->outcome(), LevelManager::Outcome::Playing);
    game.RunUntil(6.5);
    EXPECT_EQ(LevelManager::Instance()->outcome(), LevelManager::Outcome::Complete);
}

}  // namespace
}  // namespace hb::test
