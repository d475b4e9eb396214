// Starting the selected level's quest, completing and failing it, and the registry's bad input.
#include "ai/EnemyStatesManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"
#include "quests/CollectionObjectives.h"
#include "quests/QuestManager.h"
#include "tests/quests/QuestScenario.h"
#include "world/PickUp.h"

namespace hb {

// Follows a quest from its start through completion or failure to the end of the level, on the
// fixture level that QuestScenario loads. A quest's own phase changes at once or at a frame's
// check, while the level's outcome follows about two seconds later, so the cases read the quest
// first and then run the clock past that delay. Sightings and catches are raised by hand as static
// events. The tutorial double is registered here, and the tutorial case in ObjectiveKindsTest
// finds it on the loaded level without adding it.
HB_REGISTER(TutorialProgressDouble);

namespace test {
namespace {

using QuestTest = QuestScenario;

// Looks for a part of the text only, so a caller can check where an error came from without fixing
// its whole wording.
bool LogHasErrorContaining(const CapturingLogSink& log, const std::string& part) {
    for (const CapturingLogSink::Line& line : log.lines)
        if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(QuestTest, StartsOnlyTheSelectedQuestAndPutsThePlayerAtItsSpawnPoint) {
    Play(Chain);
    Frames(1);
    Quest& quest = QuestOf("Chain");
    EXPECT_TRUE(Object("Quests/Chain").activeSelf());
    EXPECT_TRUE(quest.startQuest);
    for (const char* other : {"Single", "Timed", "Survive", "Tutorial", "Empty", "Dive", "Named"})
        EXPECT_FALSE(Object(std::string("Quests/") + other).activeSelf()) << other;
    EXPECT_EQ(Object("PlayerRoot/Player").transform().position(), Vec3(3, 0, 4));
    EXPECT_TRUE(Object("PlayerRoot").activeSelf()) << "a quest without a skydive wakes the player";
    EXPECT_FALSE(Object("Dive").activeSelf());
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity(), 0.05f);
    EXPECT_TRUE(Object("Quests/Chain/Apples").activeSelf());
    EXPECT_FALSE(Object("Quests/Chain/Takedowns").activeSelf());
    EXPECT_EQ(Hint(), "Collect apples 0/5");
}

TEST_F(QuestTest, StartingAgainOnLandingPutsThePlayerBackAndKeepsTheProgress) {
    Play(Dive);
    EXPECT_TRUE(Object("Dive").activeSelf()) << "a skydive quest starts the dive";
    EXPECT_FALSE(Object("PlayerRoot").activeSelf()) << "and leaves the player asleep";
    // Loads a fresh level in place of the dive, so nothing of the first half carries over.
    Play(Chain);
    Frames(2);
    // Moves the player off the spawn point first; otherwise the position check below would pass
    // even if the second start did nothing.
    Object("PlayerRoot/Player").transform().SetPosition(Vec3(-7, 0, 0));
    QuestManager::Instance()->StartQuest();
    Frames(1);
    EXPECT_EQ(Object("PlayerRoot/Player").transform().position(), Vec3(3, 0, 4));
    EXPECT_TRUE(Object("Quests/Chain").activeSelf());
    EXPECT_EQ(QuestOf("Chain").currentObjective, 0);
    EXPECT_TRUE(Object("Quests/Chain/Apples").activeSelf());
}

TEST_F(QuestTest, ASingleObjectiveDoneAtTheFirstCheckCompletesTheLevelTwoSecondsLater) {
    Play(Single);
    Frames(1);
    Quest& quest = QuestOf("Single");
    EXPECT_EQ(quest.objectivesCompleted, 1);
    // One past the only objective, at index 0: after completion this is no longer a valid index
    // into the list.
    EXPECT_EQ(quest.currentObjective, 1);
    EXPECT_TRUE(quest.QuestInfo().QuestCompleted());
    EXPECT_FALSE(Object("Quests/Single/Nothing").activeSelf());
    // Brackets the delay of two seconds: still playing after 1.9, complete after 2.1.
    Run(1.9);
    EXPECT_EQ(outcome(), LevelManager::Outcome::Playing);
    Run(0.2);
    EXPECT_EQ(outcome(), LevelManager::Outcome::Complete);
}

TEST_F(QuestTest, ACatchAfterCompletionWritesItsTextButTheCompletionWins) {
    Play(Single);
    Frames(1);
    EnemyStatesManager::OnPlayerSighted.Invoke();
    EXPECT_EQ(FailedText(), "") << "this quest lets the player be seen";
    Run(1.0);
    // The completion was scheduled a second earlier and so takes effect first. The three seconds
    // that follow also give the failure time to fall due, and the outcome must not change then.
    EnemyStatesManager::OnPlayerCaught.Invoke();
    EXPECT_EQ(FailedText(), "Don't let anyone caught you!");
    EXPECT_TRUE(QuestOf("Single").QuestInfo().QuestFailed());
    Run(3.0);
    EXPECT_EQ(outcome(), LevelManager::Outcome::Complete);
}

TEST_F(QuestTest, BeingSeenTwiceFailsTheLevelOnceAndStopsTheChecks) {
    Play(Chain);
    int failures = 0;
    level().OnLevelFailed.AddListener([&] { ++failures; });
    EnemyStatesManager::OnPlayerSighted.Invoke();
    Frames(1);
    EnemyStatesManager::OnPlayerSighted.Invoke();
    EnemyStatesManager::OnPlayerCaught.Invoke();
    EnemyStatesManager::OnPlayerCaught.Invoke();
    EXPECT_EQ(FailedText(), "Don't let anyone caught you!") << "a catch writes its text even after a sighting";
    const auto& changes = QuestOf("Chain").recentTransitions();
    // Start and first failure make two entries. The later sighting and catches add none, so the
    // recorded reason stays the sighting although the text on screen now speaks of the catch.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.back().Describe(), "started → failed (Don't let anyone see you!)");
    // Emptied by hand, because any check of the current objective would write its progress here
    // again.
    Get<Text>("UI/Hint").text = "";
    Frames(3);
    EXPECT_EQ(Hint(), "") << "a failed quest checks no objective";
    Run(2.1);
    EXPECT_EQ(outcome(), LevelManager::Outcome::Failed);
    EXPECT_EQ(failures, 1);
}

// Once the quest has failed, being seen neither rewrites the failure nor schedules another.
TEST_F(QuestTest, ASightingAfterTheQuestFailedChangesNothing) {
    Play(Chain);
    EnemyStatesManager::OnPlayerCaught.Invoke();
    ASSERT_EQ(FailedText(), "Don't let anyone caught you!");
    const auto transitions = QuestOf("Chain").recentTransitions().size();
    // Counted after the catch, so the failure already waiting is included and a second one would
    // show as one more.
    const size_t pending = runtime_->scene().scheduler().LiveCount();
    EnemyStatesManager::OnPlayerSighted.Invoke();
    EXPECT_EQ(FailedText(), "Don't let anyone caught you!");
    EXPECT_EQ(QuestOf("Chain").recentTransitions().size(), transitions);
    EXPECT_EQ(runtime_->scene().scheduler().LiveCount(), pending);
}

// A catch is raised on every frame it lasts: one failure stays pending, not one per frame.
TEST_F(QuestTest, ALongCatchKeepsOneFailurePending) {
    Play(Chain);
    EnemyStatesManager::OnPlayerCaught.Invoke();
    const size_t pending = runtime_->scene().scheduler().LiveCount();
    for (int i = 0; i < 30; ++i) EnemyStatesManager::OnPlayerCaught.Invoke();  // a second of catch
    // Compared with the earlier count instead of 1, since the scene may have other work scheduled.
    EXPECT_EQ(runtime_->scene().scheduler().LiveCount(), pending);
    Run(2.1);
    EXPECT_EQ(outcome(), LevelManager::Outcome::Failed);
}

TEST_F(QuestTest, TheLastObjectiveDoneAfterTheLevelEndedDoesNotCompleteTheQuest) {
    Play(Dive);
    // Ends the level while the quest is still open, so the pick-up below finishes the last
    // objective too late.
    level().LevelFailed();
    GameObject& box = runtime_->scene().CreateObject("Box");
    box.SetActive(false);
    auto& pickUp = *box.AddComponent<PickUp>();
    pickUp.itemData = std::make_shared<Item>("none", 1);
    PickUp::OnItemPicked.Invoke(pickUp);
    Frames(2);
    Quest& quest = QuestOf("Dive");
    // The objective itself is still counted and put to sleep; only the step from there to a
    // completed quest is held back.
    EXPECT_EQ(quest.objectivesCompleted, 1);
    EXPECT_FALSE(quest.QuestInfo().QuestCompleted());
    EXPECT_FALSE(Object("Quests/Dive/Nothing").activeSelf());
    // Longer than the two seconds a completion would take, so one scheduled by mistake would show
    // up here.
    Run(2.5);
    EXPECT_EQ(outcome(), LevelManager::Outcome::Failed);
}

TEST_F(QuestTest, AQuestWithoutObjectivesIsReportedAndDoesNotEndTheLevel) {
    Play(Empty);
    // Goes beyond the two-second delay, to show that an empty quest does not count as one with
    // every objective done.
    Run(3.0);
    EXPECT_TRUE(log_.ContainsInfo(
        "Level: the quest \"Quests/Empty\" has no objectives; it never completes, the level ends only some other way"));
    EXPECT_EQ(outcome(), LevelManager::Outcome::Playing);
}

TEST_F(QuestTest, ALevelTheRegistryHasNoQuestForFailsWithAMessage) {
    // The registry's quests have the indices 0 to 7, so 20 is out of range; the level then fails
    // with a message and no quest is woken.
    Play(20);
    EXPECT_TRUE(log_.ContainsError("Level: the quest manager on \"Quests\" has no quest for level 20"));
    EXPECT_EQ(FailedText(), "This level has no quest.");
    for (const char* quest : {"Chain", "Single", "Timed", "Survive", "Tutorial", "Empty", "Dive", "Named"})
        EXPECT_FALSE(Object(std::string("Quests/") + quest).activeSelf()) << quest;
    Run(2.1);
    EXPECT_EQ(outcome(), LevelManager::Outcome::Failed);
}

TEST_F(QuestTest, AnObjectiveWithoutADialogueIsReportedAndStillWorks) {
    Play(Survive);
    EXPECT_TRUE(LogHasErrorContaining(log_, "Quests/Survive/Hold: SurviveObjective.dialogueObj:"));
    EXPECT_TRUE(Object("Quests/Survive/Hold").activeSelf());
    // The missing dialogue does not cut the setup short: the objective still gets the link back to
    // its quest.
    EXPECT_EQ(QuestOf("Survive").objectives[0]->quest.get(), &QuestOf("Survive"));
}

TEST_F(QuestTest, OverallProgressCountsBonusObjectivesAsDone) {
    Load(Chain);
    Quest& quest = QuestOf("Chain");
    // No frame has run since Load, so the flags set below are the only progress there is.
    EXPECT_FALSE(quest.CheckOverAllProgess());
    quest.objectives[0]->isComplete = true;
    // Only marked as a bonus and never completed, yet the total counts it as done: complete,
    // bonus, complete gives true.
    quest.objectives[1]->isBonus = true;
    quest.objectives[2]->isComplete = true;
    EXPECT_TRUE(quest.CheckOverAllProgess());
}

}  // namespace
}  // namespace test
}  // namespace hb
