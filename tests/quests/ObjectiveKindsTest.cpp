// The five kinds of objective: what counts, their progress texts and when they complete.
#include "ai/EnemyStatesManager.h"
#include "engine/core/RunSummary.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "quests/CollectionObjectives.h"
#include "quests/KillObjective.h"
#include "quests/LocationObjectives.h"
#include "quests/SurviveObjective.h"
#include "quests/TutorialObjective.h"
#include "tests/quests/QuestScenario.h"
#include "world/DialogueManager.h"
#include "world/DialogueTrigger.h"
#include "world/InteractObject.h"
#include "world/PickUp.h"

#include <nlohmann/json.hpp>

namespace hb::test {
namespace {

// Drives the objectives of the fixture's quests mostly by raising the game's static events by
// hand, with no real pick-up or fight. A raised event changes an objective's count at once, but
// completing it, switching to the next one and writing the hint line wait for a frame, so the
// cases raise events, step frames and then read the hint, the components and the active objects.
// The chain's helpers only work in its order: CollectApples before TakeDownTwo, on a quest that is
// already loaded. Cases that must prepare the level before its quest starts use Load and step the
// frames themselves; the others use Play.
class ObjectiveKindsTest : public QuestScenario {
protected:
    // Objects made here stay inactive: only what the events carry matters to the objectives.
    PickUp& Item(const std::string& id) {
        GameObject& object = runtime_->scene().CreateObject("Item");
        object.SetActive(false);
        auto& pickUp = *object.AddComponent<PickUp>();
        // The type needs its namespace here, because inside this class the plain name Item means
        // the method.
        pickUp.itemData = std::make_shared<hb::Item>(id, 1);
        return pickUp;
    }
    EnemyStatesManager& Guard(const std::string& name) {
        GameObject& object = runtime_->scene().CreateObject(name);
        object.SetActive(false);
        return *object.AddComponent<EnemyStatesManager>();
    }
    void Pick(const std::string& id, int times = 1) {
        PickUp& item = Item(id);
        // One object is raised again and again, which works because pick-ups are counted by event
        // and id, not by object; kills differ, as they count each guard once.
        for (int i = 0; i < times; ++i) PickUp::OnItemPicked.Invoke(item);
    }
    void PlayerAt(const Vec3& position) { Object("PlayerRoot/Player").transform().SetPosition(position); }

    // Collects the five apples of the chain's first objective.
    void CollectApples() {
        // Five picks meet the target of 5 exactly, and the single frame after them is enough to
        // make the take-downs the current objective.
        Pick("apple", 5);
        Frames(1);
    }
    // Takes down two patrolling guards for its second.
    void TakeDownTwo() {
        // Two separate guards are needed, since a second death of the same one would leave the
        // count at 1.
        EnemyStatesManager::OnEnemyKilled.Invoke(DeathBy::takedown, guard::CharStates::patrol, Guard("G1"));
        EnemyStatesManager::OnEnemyKilled.Invoke(DeathBy::takedown, guard::CharStates::patrol, Guard("G2"));
        // The first frame shows 2/2, and only the check in the second one completes the objective
        // and wakes the next.
        Frames(2);
    }
};

// Each objective opens the dialogue on its own object as it becomes the current one.
TEST_F(ObjectiveKindsTest, EachObjectiveStartsItsDialogueWhenItsTurnComes) {
    // Load instead of Play: the first frame already opens a dialogue, so the manager, the listener
    // and both texts have to be in place before it.
    Load(Chain);
    GameObject& panel = runtime_->scene().CreateObject("DialoguePanel");
    DialogueManager& dialogues = *panel.AddComponent<DialogueManager>();
    dialogues.nameText = panel.AddComponent<Text>();
    std::vector<std::string> started;
    // Reads the name at the moment of the event, so the case also relies on the speaker's name
    // being written before the event is raised.
    dialogues.OnConversationStart.AddListener([&] { started.push_back(dialogues.nameText->text); });
    Get<DialogueTrigger>("Quests/Chain/Apples").dialogue = {"Fence", {"Five apples from the orchard."}};
    Get<DialogueTrigger>("Quests/Chain/Takedowns").dialogue = {"Handler", {"Now the two watchmen."}};
    Frames(2);
    EXPECT_EQ(started, std::vector<std::string>{"Fence"});
    CollectApples();
    Frames(1);
    EXPECT_EQ(started, (std::vector<std::string>{"Fence", "Handler"}));
}

TEST_F(ObjectiveKindsTest, CollectCountsMatchingPickUpsAndInteractionsAndMayOvershoot) {
    Play(Chain);
    auto& apples = Get<CollectionObjectives>("Quests/Chain/Apples");
    int clicks = 0;
    Get<Button>("HUD/Objectives").onClick.AddListener([&] { ++clicks; });
    // The pear must add nothing: 3 apples and 1 interaction with the same id give the 4 of the
    // hint.
    Pick("pear");
    Pick("apple", 3);
    GameObject& tree = runtime_->scene().CreateObject("Tree");
    tree.SetActive(false);
    auto& shake = *tree.AddComponent<InteractObject>();
    shake.interactionID = "apple";
    InteractObject::OnInteracted.Invoke(shake);
    Frames(1);
    EXPECT_EQ(Hint(), "Collect apples 4/5");
    // The interaction counts towards the target but does not write this line, hence 3 and not 4.
    EXPECT_EQ(log_.Count("apple Correct Item"), 3);
    EXPECT_TRUE(Object("Quests/Chain/Apples").activeSelf());

    // Both picks arrive before the next check, so the count goes from 4 to 6 without the objective
    // being closed at 5.
    Pick("apple", 2);
    Frames(1);
    EXPECT_EQ(Hint(), "Collect apples 6/5") << "two in one frame pass the target";
    EXPECT_TRUE(apples.IsComplete());
    EXPECT_FALSE(Object("Quests/Chain/Apples").activeSelf());
    EXPECT_TRUE(Object("Quests/Chain/Takedowns").activeSelf());
    EXPECT_EQ(clicks, 1) << "each completion clicks the HUD's objective button";

    Pick("apple");
    EXPECT_EQ(apples.currentAmount, 6) << "a finished objective listens no more";
}

TEST_F(ObjectiveKindsTest, CollectDropsEveryUsedInteractableFromItsList) {
    Play(Chain);
    auto& apples = Get<CollectionObjectives>("Quests/Chain/Apples");
    PickUp& pear = Item("pear");
    PickUp& apple = Item("apple");
    // The pear is of the wrong kind, so picking it leaves the amount at 0, yet its entry goes and
    // only the apple's remains.
    apples.myList = {&pear, &apple};
    PickUp::OnItemPicked.Invoke(pear);
    EXPECT_EQ(apples.currentAmount, 0);
    ASSERT_EQ(apples.myList.size(), 1u);
    EXPECT_EQ(apples.myList[0].get(), &apple);
}

TEST_F(ObjectiveKindsTest, KillCountsOnlyTheWayAndStateAskedForEachGuardOnceAndCompletesAFrameLate) {
    Play(Chain);
    CollectApples();
    auto& kills = Get<KillObjective>("Quests/Chain/Takedowns");
    EnemyStatesManager& first = Guard("First");
    EnemyStatesManager& second = Guard("Second");
    struct Death {
        DeathBy way;
        guard::CharStates state;
        EnemyStatesManager* guard;
    };
    // The first two deaths fail on the way and on the state, the third counts, and the fourth
    // repeats the same guard: 1 of 2.
    for (const Death& death : {Death{DeathBy::headShot, guard::CharStates::patrol, &second},
                               Death{DeathBy::takedown, guard::CharStates::chase, &second},
                               Death{DeathBy::takedown, guard::CharStates::patrol, &first},
                               Death{DeathBy::takedown, guard::CharStates::patrol, &first}})
        EnemyStatesManager::OnEnemyKilled.Invoke(death.way, death.state, *death.guard);
    Frames(1);
    EXPECT_EQ(Hint(), "Take down 1/2");

    // This guard already had two deaths turned down above; counting now shows that a rejected
    // death does not mark its guard as used.
    EnemyStatesManager::OnEnemyKilled.Invoke(DeathBy::takedown, guard::CharStates::patrol, second);
    Frames(1);
    EXPECT_EQ(Hint(), "Take down 2/2");
    EXPECT_TRUE(kills.IsComplete());
    EXPECT_TRUE(Object("Quests/Chain/Takedowns").activeSelf()) << "the kill completes at the next check";
    Frames(1);
    EXPECT_FALSE(Object("Quests/Chain/Takedowns").activeSelf());
    EXPECT_TRUE(Object("Quests/Chain/Reach").activeSelf());
    // The index starts at 0, so 2 is the third objective, the place to reach.
    EXPECT_EQ(QuestOf("Chain").currentObjective, 2);
}

TEST_F(ObjectiveKindsTest, ANamedKillIgnoresOtherGuardsButForgetsThem) {
    Play(Named);
    auto& boss = Get<KillObjective>("Quests/Named/Boss");
    EnemyStatesManager& henchman = Guard("Henchman");
    EnemyStatesManager& real = Guard("Boss");
    boss.enemyList = {&henchman, &real};
    // The henchman's death leaves the amount alone because the name does not match, but the guard
    // is still taken off the list, which leaves one entry.
    EnemyStatesManager::OnEnemyKilled.Invoke(DeathBy::headShot, guard::CharStates::alert, henchman);
    EXPECT_EQ(boss.currentAmount, 0);
    ASSERT_EQ(boss.enemyList.size(), 1u);
    EnemyStatesManager::OnEnemyKilled.Invoke(DeathBy::bodyShot, guard::CharStates::search, real);
    EXPECT_EQ(boss.currentAmount, 1);
    EXPECT_TRUE(boss.enemyList.empty());
    Frames(3);
    EXPECT_TRUE(QuestOf("Named").QuestInfo().QuestCompleted());
}

TEST_F(ObjectiveKindsTest, ReachShowsTheRoundedDistanceAndCompletesTheChain) {
    Play(Chain);
    CollectApples();
    TakeDownTwo();
    struct Place {
        Vec3 player;
        const char* hint;
    };
    // The figures fit a target at (10, 0, 0). From (3, 0, 4) the distance is the root of 49 + 16,
    // about 8.06, shown as 8. The next two are 2.5 and 3.5, shown as 2 and 4: halves go to the
    // even number.
    for (const Place& place : {Place{{3, 0, 4}, "Get to Location :Distance8 M"},
                               Place{{12.5f, 0, 0}, "Get to Location :Distance2 M"},
                               Place{{13.5f, 0, 0}, "Get to Location :Distance4 M"},
                               Place{{10, 0, 22.3f}, "Get to Location :Distance22 M"}}) {
        PlayerAt(place.player);
        Frames(1);
        EXPECT_EQ(Hint(), place.hint);
    }
    EXPECT_FALSE(QuestOf("Chain").QuestInfo().QuestCompleted());
    // About 0.71 from the target, which is close enough to count as reached, whereas 2.5 above was
    // not.
    PlayerAt({10.5f, 0, 0.5f});
    Frames(1);
    EXPECT_TRUE(QuestOf("Chain").QuestInfo().QuestCompleted());
    Run(2.1);
    EXPECT_EQ(outcome(), LevelManager::Outcome::Complete);
}

TEST_F(ObjectiveKindsTest, ATimedReachFailsTheLevelOnTimeWithoutFailingTheQuest) {
    Play(Timed);
    int failures = 0;
    level().OnLevelFailed.AddListener([&] { ++failures; });
    EXPECT_EQ(Hint(), "Reach the van");
    // The limit lies between the two runs: at 0.9 s the level is still on, and at 1.1 s it is
    // over.
    Run(0.9);
    EXPECT_FALSE(level().gameover);
    Run(0.2);
    EXPECT_TRUE(level().gameover);
    EXPECT_EQ(Get<Text>("UI/Failed").text, "Too late!");
    EXPECT_TRUE(Get<LocationObjectives>("Quests/Timed/Van").isFailed);
    EXPECT_FALSE(QuestOf("Timed").QuestInfo().QuestFailed());
    // The closing line says what the panel says, and the clock stops with the level.
    nlohmann::json summary;
    RunSummary::WriteSections(runtime_->scene(), summary);
    EXPECT_EQ(summary["level"]["outcome"], "failed");
    // Taken after the failure, so a further second of running must leave exactly this value; an
    // exact comparison is right because the clock does not move at all.
    const double played = level().timePlayed();
    Run(1.0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(level().timePlayed(), played);
}

TEST_F(ObjectiveKindsTest, APlaceReachedAsTimeRunsOutCompletesAndFailsInOneCheck) {
    Load(Timed);
    // With no time left and the player on the target, one check finds both conditions true. The
    // level is over first, so the objective counts as complete while the quest does not.
    Get<LocationObjectives>("Quests/Timed/Van").time = 0.0f;
    PlayerAt({10, 0, 0});
    Frames(2);
    auto& van = Get<LocationObjectives>("Quests/Timed/Van");
    EXPECT_TRUE(van.IsComplete());
    EXPECT_TRUE(van.isFailed);
    EXPECT_TRUE(level().gameover);
    EXPECT_FALSE(QuestOf("Timed").QuestInfo().QuestCompleted()) << "the level was over when it completed";
}

TEST_F(ObjectiveKindsTest, SurviveCountsItsTimeInItsDescriptionAndCompletesAtTheLimit) {
    Play(Survive);
    auto& hold = Get<SurviveObjective>("Quests/Survive/Hold");
    Run(1.0);
    EXPECT_EQ(hold.Description(), "Survive 00:01/01:40");
    EXPECT_EQ(Hint(), "") << "survival is not put on the hint line";
    // 1.0 + 98.5 is 99.5 s, just under the limit of 100 s (01:40); the 0.6 s that follow carry it
    // past.
    Run(98.5);
    EXPECT_FALSE(hold.IsComplete());
    Run(0.6);
    EXPECT_TRUE(hold.IsComplete());
    EXPECT_TRUE(hold.Description().ends_with("01:40/01:40")) << hold.Description();
    EXPECT_TRUE(QuestOf("Survive").QuestInfo().QuestCompleted());
}

TEST_F(ObjectiveKindsTest, TextForms) {
    struct Clock {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded, so 59.9 stays at 00:59, and minutes run on past an hour:
    // 3600.5 gives 60:00.
    for (const Clock& clock : {Clock{100.0f, "01:40"}, Clock{59.9f, "00:59"}, Clock{0.0f, "00:00"}, Clock{3600.5f, "60:00"}})
        EXPECT_EQ(SurviveObjective::Clock(clock.seconds), clock.text) << clock.seconds;
    struct Distance {
        float units;
        const char* text;
    };
    // Beside the halves that go to the even number, the last row asks for all seven digits, where
    // a stream's default format would switch to an exponent.
    for (const Distance& distance : {Distance{12.3f, "Get to Location :Distance12 M"}, Distance{2.5f, "Get to Location :Distance2 M"},
                                     Distance{3.5f, "Get to Location :Distance4 M"}, Distance{0.2f, "Get to Location :Distance0 M"},
                                     Distance{1234567.0f, "Get to Location :Distance1234567 M"}})
        EXPECT_EQ(LocationObjectives::DistanceText(distance.units), distance.text) << distance.units;
    EXPECT_EQ(LocationObjectives().ToString(), "");
    EXPECT_EQ(SurviveObjective().ToString(), "");
    EXPECT_EQ(KillObjective().ToString(), "KillObjective");
}

TEST_F(ObjectiveKindsTest, ObjectivesMadeInCodeNameThemselvesAndShowTheirProgress) {
    Load(Chain);
    CollectionObjectives collect("Steal", 3, "unused", true);
    EXPECT_EQ(collect.Name(), "Steal 3 ");
    // The name already ends in a space and the count brings its own, hence the two spaces before
    // 0/3.
    EXPECT_EQ(collect.Description(), "Steal 3  0/3");
    // No frame has been run, so the objective itself wrote this line and not a quest's check; it
    // needs the loaded level for the hint text to exist.
    EXPECT_EQ(Hint(), "Steal 3  0/3");
    EXPECT_TRUE(collect.IsBonus());
    // With an amount of 0 the objective is complete from the start, without a single kill.
    KillObjective kill("Kill", 0, "unused", false);
    EXPECT_EQ(kill.verb, "Kill");
    EXPECT_TRUE(kill.IsComplete());
}

TEST_F(ObjectiveKindsTest, TheTutorialObjectiveCompletesWhenTheTutorialIsDone) {
    Play(Tutorial);
    Frames(5);
    EXPECT_FALSE(QuestOf("Tutorial").QuestInfo().QuestCompleted());
    // The objective looks at this flag in its check, so one frame after the change is enough for
    // both it and its quest, while five frames without it did nothing.
    Get<TutorialProgressDouble>("Tutorial").completed = true;
    Frames(1);
    EXPECT_TRUE(Get<TutorialObjective>("Quests/Tutorial/Learn").IsComplete());
    EXPECT_TRUE(QuestOf("Tutorial").QuestInfo().QuestCompleted());
}

}  // namespace
}  // namespace hb::test
