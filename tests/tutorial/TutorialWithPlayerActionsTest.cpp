#include "ai/EnemyStatesManager.h"
#include "controller/Inventory.h"
#include "controller/StatesMananger.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "tests/tutorial/TutorialScenario.h"
#include "tutorial/DestroyEnemyShip.h"
#include "world/Door.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test {
namespace {

// Burglary.json: the player stands at a key in front of a locked study; a guard keeps watch
// further off with its back to the house. The steps take the key, go into the study through the
// door the key unlocks, and take the guard down, each reported by the scene's own bindings.
class TutorialWithPlayerActionsTest : public TutorialScenario {
protected:
    static std::string BurglaryFixture() { return Fixture("tutorial/Burglary.json").string(); }

    StatesMananger& player() { return *Object("Player").GetComponent<StatesMananger>(); }
    int KeysCarried() {
        const auto& items = player().inventory->currentItemsList;
        return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& item) { return item && item->itemID == "Key"; }));
    }
    // Standing still just behind the guard, facing the way it faces.
    void CreepUpBehindTheGuard() {
        Transform& guard = Object("Sentry").transform();
        Transform& body = Object("Player").transform();
        body.SetPosition(guard.position() - guard.forward() * 1.3f);
        body.SetRotation(guard.rotation());
        if (Rigidbody* rigid = Object("Player").GetComponent<Rigidbody>()) rigid->SetVelocity(Vec3(0.0f));
        Physics::SyncTransforms();
    }
};

constexpr const char* kBurglary =
    "1.5 key E\n"                                  // take the key
    "4.0 axis Vertical 1\n6.8 axis Vertical 0\n"  // through the study door
    "9.5 key E\n";                                 // the take-down

TEST_F(TutorialWithPlayerActionsTest, TheKeyTheDoorAndATakeDownDoneWithTheControllerCompleteTheTutorial) {
    int takeDowns = 0;
    Start(BurglaryFixture(), kBurglary);
    EnemyStatesManager::OnEnemyKilled.Subscribe(this, [&](DeathBy by, guard::CharStates, EnemyStatesManager&) {
        if (by == DeathBy::takedown) ++takeDowns;
    });

    RunUntil(1.2);
    ASSERT_EQ(CurrentStep(), "TakeTheKey");
    EXPECT_TRUE(Shown("TutorialUi/Marker"));
    RunUntil(1.7);
    EXPECT_EQ(KeysCarried(), 1);
    EXPECT_TRUE(Step("TakeTheKey").completed);
    EXPECT_TRUE(Shown("TutorialUi/Marker")) << "a pick-up step leaves its marker";

    RunUntil(3.7);
    ASSERT_EQ(CurrentStep(), "IntoTheStudy");
    EXPECT_EQ(ShownText(), "Unlock the study and go in.");
    Door& door = *Object("StudyDoor").GetComponent<Door>();
    RunUntil(4.2);
    EXPECT_FALSE(Step("IntoTheStudy").completed);
    RunUntil(7.0);
    EXPECT_TRUE(door.unlocked);
    EXPECT_EQ(KeysCarried(), 0) << "the door took the key";
    EXPECT_GT(Object("Player").transform().position().z, 6.0f);
    EXPECT_TRUE(Step("IntoTheStudy").completed);

    RunUntil(9.2);
    ASSERT_EQ(CurrentStep(), "TakeDown");
    CreepUpBehindTheGuard();
    RunUntil(9.7);
    EXPECT_TRUE(player().states.isInteracting) << "the take-down has begun";
    EXPECT_FALSE(Step("TakeDown").completed);
    RunUntil(13.0);
    EXPECT_EQ(takeDowns, 1);
    EXPECT_EQ(Step<DestroyEnemyShip>("TakeDown").currentEnemies, 1);
    EXPECT_TRUE(Step("TakeDown").completed);

    RunUntil(16.0);
    EXPECT_TRUE(manager().isCompleted);
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    EnemyStatesManager::OnEnemyKilled.Unsubscribe(this);
}

// Only the guards a step names count, however they die; a guard the step does not name changes
// nothing.
TEST_F(TutorialWithPlayerActionsTest, AStepCountsTheDeathsOfItsOwnGuardsOnly) {
    Start(BurglaryFixture());
    Run(0.1);
    auto& takeDown = Step<DestroyEnemyShip>("TakeDown");
    GameObject& other = scene().Instantiate(Object("Sentry"));
    other.GetComponent<EnemyStatesManager>()->Die(DeathBy::headShot);
    EXPECT_EQ(takeDown.currentEnemies, 0);
    Object("Sentry").GetComponent<EnemyStatesManager>()->Die(DeathBy::headShot);
    EXPECT_EQ(takeDown.currentEnemies, 1);
}

}  // namespace
}  // namespace hb::test
