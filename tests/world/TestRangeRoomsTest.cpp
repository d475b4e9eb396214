/*
 * Plays the shipped test range from a script: the player takes the key, walks to the study door
 * and opens it, which uses up the key.
 */
#include "tests/world/HouseScenario.h"
#include "world/Door.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// The shipped test range: the key by the hall opens the study.
TEST(TestRangeRoomsTest, TheKeyByTheHallOpensTheStudy) {
    HouseScenario house("0.5 key E\n2.0 axis Vertical 1\n3.0 axis Vertical 0\n", "TestRange");
    ASSERT_TRUE(house.loaded());
    for (const CapturingLogSink::Line& line : house.log().lines) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    for (const char* weapon : {"pistol", "rifle", "baton", "takedown"})
        EXPECT_EQ(house.ItemsWithId(weapon), 1) << "the mission weapons are carried items";
    Door& study = house.Get<Door>("Rooms/StudyDoor");
    house.Teleport(Vec3(11.0f, 0.0f, 8.0f));
    house.RunUntil(1.6);
    EXPECT_EQ(house.ItemsWithId("Key"), 1);
    // Placed before the scripted walk begins at 2.0, so that the one second of walking forward
    // brings the player to the door.
    house.Teleport(Vec3(17.0f, 0.0f, 8.5f));
    house.RunUntil(3.2);
    EXPECT_TRUE(study.IsOpen());
    EXPECT_EQ(house.ItemsWithId("Key"), 0);
    EXPECT_TRUE(house.log().ContainsInfo("Notification: Door Unlocked"));
}

}  // namespace
}  // namespace hb::test
