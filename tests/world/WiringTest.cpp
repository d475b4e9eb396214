#include "tests/world/HouseScenario.h"
#include "world/PickUp.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

TEST(WiringTest, MissingReferencesAndUnknownKeysAreReportedAndTheRestPlays) {
    HouseScenario house("0.2 key E\n", "world/BadWiring.json");
    ASSERT_TRUE(house.loaded());
    std::string file = Fixture("world/BadWiring.json").string();
    for (const char* problem : {"Switch: InteractObject.InteractPos: is not set", "Loot: PickUp.InteractPos: is not set",
                                "Loot: PickUp.itemData: is not set", "Nameless: PickUp.itemData: the item has no itemID",
                                "VaultDoor: Door.itemRequired: no pick-up in the scene carries the item \"GoldKey\""})
        EXPECT_TRUE(house.log().ContainsError(file + ": " + problem)) << problem;
    EXPECT_EQ(house.log().Count(file + ": Key: PickUp.InteractPos: is not set"), 0);

    // The switch works without its pose: the player uses it where it stands.
    house.Teleport(Vec3(0.0f));
    house.RunUntil(1.5);
    EXPECT_FALSE(house.player().states.isInteracting);
    EXPECT_TRUE(house.player().inventory->interactableList.empty());
    house.Get<PickUp>("Key").Interact(house.player());
    EXPECT_EQ(house.ItemsWithId("Key"), 1);
}

// Every world template, placed as a level would place it, is wired and plays without an error.
TEST(WiringTest, TheWorldTemplatesLoadClean) {
    HouseScenario house("", "world/Templates.json");
    ASSERT_TRUE(house.loaded());
    house.Frames(10);
    for (const CapturingLogSink::Line& line : house.log().lines) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_TRUE(house.log().ContainsInfo("doorLockedDoorFalse"));
}

}  // namespace
}  // namespace hb::test
