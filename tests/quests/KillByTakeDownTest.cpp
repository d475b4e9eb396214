// A kill objective played for real: the player takes a patrolling guard down with scripted input.
#include "flow/LevelManager.h"
#include "quests/KillObjective.h"
#include "quests/Quest.h"
#include "engine/ui/Text.h"
#include "tests/controller/PlayerScenario.h"
#include "tests/support/HousebreakProcess.h"

#include <filesystem>

namespace hb::test {
namespace {

// Plays one take-down from the key press to the end of the level, first inside the test and then
// as a separate run of the program. The first case steps the game to chosen moments and looks at
// the objective, the quest and the level there; the second reads the same story from the program's
// output and its closing JSON. The level ends some time after its quest, so the run times have to
// cover that wait too.
TEST(KillByTakeDownTest, TakingTheGuardDownCompletesTheObjectiveAndTheLevel) {
    PlayerScenario game("0.5 key E\n", Platform::Desktop, AssetDatabase::DefaultRoot(),
                        Fixture("quests/TakeDown.json").string());
    ASSERT_TRUE(game.loaded());
    Scene& scene = game.runtime().scene();
    auto& kill = *scene.Find("Quests/Level0/TakeDown")->GetComponent<KillObjective>();
    Quest& quest = *scene.Find("Quests/Level0")->GetComponent<Quest>();
    // Stops 0.1 s short of the key press at 0.5 s, so the hint still shows the untouched count.
    game.RunUntil(0.4);
    EXPECT_EQ(scene.Find("UI/Hint")->GetComponent<Text>()->text, "Take down 0/1");
    game.RunUntil(4.0);
    EXPECT_EQ(kill.currentAmount, 1) << "the guard is counted once, however its death is reported";
    EXPECT_TRUE(kill.IsComplete());
    EXPECT_FALSE(scene.Find("Quests/Level0/TakeDown")->activeSelf());
    EXPECT_TRUE(quest.QuestInfo().QuestCompleted());
    EXPECT_EQ(LevelManager::Instance()->outcome(), LevelManager::Outcome::Playing);
    // The level ends about two seconds after its quest. Still playing at 4.0 means the quest was
    // completed after 2.0, and 6.5 leaves room even for one completed just before 4.0.
    game.RunUntil(6.5);
    EXPECT_EQ(LevelManager::Instance()->outcome(), LevelManager::Outcome::Complete);
}

// The same run as the program runs it: the closing line tells how the quest went, and why.
TEST(KillByTakeDownTest, TheHeadlessSummaryShowsTheQuestsPhasesWithTheirReasons) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "hb-quests-summary";
    std::filesystem::remove_all(data);
    ProcessResult run = RunHousebreak("--headless --scene " + Fixture("quests/TakeDown.json").string() +
                                      " --seconds 7 --data-dir " + data.string() + " --input " +
                                      Fixture("quests/TakeDown.txt").string());
    // Removed ahead of the first assertion: a failed ASSERT leaves the test at once and the folder
    // would stay behind.
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Quest \"Quests/Level0\": started → completed (every objective is done)"), std::string::npos);
    nlohmann::json quests = ClosingLine(run.output)["quests"];
    ASSERT_EQ(quests.size(), 1u) << quests;
    EXPECT_EQ(quests[0]["name"], "Quests/Level0");
    EXPECT_EQ(quests[0]["phase"], "completed");
    EXPECT_EQ(quests[0]["objectivesCompleted"], 1);
    EXPECT_EQ(quests[0]["objectives"][0]["description"], "Take down 1/1");
    EXPECT_EQ(quests[0]["transitions"], nlohmann::json({"waiting → started (the level started)",
                                                        "started → completed (every objective is done)"}));
}

}  // namespace
}  // namespace hb::test
