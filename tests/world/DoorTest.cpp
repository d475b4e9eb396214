/*
 * Plays the doors of a small house with scripted input and checks when they open, to which side,
 * and what a key changes. A test typically teleports the player near a door, runs the clock to a
 * chosen moment and then reads the door's flags, its animator state, the log and the sounds
 * played. Script times and RunUntil share one clock, so a check is placed between two script
 * lines, and moving one means moving the other.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "hud/MainNotification.h"
#include "hud/NotificationManager.h"
#include "tests/world/HouseScenario.h"
#include "world/Door.h"
#include "world/DoorHandler.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hb::test {
namespace {

// How far in front of (positive) or behind (negative) the door something stands.
float SideOf(HouseScenario& house, const std::string& door, const Vec3& point) {
    Transform& frame = house.Object(door).transform();
    // The dot product keeps only the distance along the door's forward axis, so a step within the
    // door's plane changes nothing.
    return glm::dot(point - frame.position(), frame.forward());
}

// A shut leaf lies in the door's plane and gives about 0; once open, the sign tells which way it
// swung.
float LeafSide(HouseScenario& house, const std::string& door) {
    return SideOf(house, door, house.Object(door + "/Panel/Leaf").transform().position());
}

TEST(DoorTest, ADoorSwingsAwayFromThePlayerOnEitherSideAndClosesTheWayItOpened) {
    struct Case {
        const char* side;
        Vec3 start;
        const char* script;
        const char* openState;
        const char* closeState;
    };
    for (const Case& c : {Case{"outside", Vec3(0.0f, 0.0f, 0.5f), "0.2 axis Vertical 1\n2.0 axis Vertical 0\n", "OpenRight", "CloseRight"},
                          Case{"inside", Vec3(0.0f, 0.0f, 6.6f), "0.2 axis Vertical -1\n2.0 axis Vertical 0\n", "OpenLeft", "CloseLeft"}}) {
        SCOPED_TRACE(c.side);
        HouseScenario house(c.script);
        ASSERT_TRUE(house.loaded());
        house.Teleport(c.start);
        Door& door = house.Get<Door>("FrontDoor");
        // Taken from the start position, not the current one, because the player walks through the
        // door and changes sides during the test.
        float playerSide = SideOf(house, "FrontDoor", c.start);

        house.RunUntil(1.3);
        ASSERT_TRUE(door.IsOpen());
        EXPECT_EQ(door.TriggerObject(), &house.player().gameObject());
        EXPECT_EQ(door.animator->GetCurrentAnimatorStateInfo(0).name, c.openState);
        // Opposite signs multiply to a negative number, so one check serves both cases; -0.1 also
        // asks for a real swing, not a rounding error around the plane.
        EXPECT_LT(LeafSide(house, "FrontDoor") * playerSide, -0.1f) << "the leaf swings to the far side";
        EXPECT_EQ(house.PlaysOf("audio/DoorOpen.wav"), 1);

        house.RunUntil(4.0);  // walked through and out of the volume on the other side
        EXPECT_LT(SideOf(house, "FrontDoor", house.player().transform().position()) * playerSide, 0.0f);
        EXPECT_FALSE(door.IsOpen());
        EXPECT_EQ(door.animator->GetCurrentAnimatorStateInfo(0).name, c.closeState);
        EXPECT_NEAR(LeafSide(house, "FrontDoor"), 0.0f, 0.05f);
        EXPECT_EQ(house.PlaysOf("audio/DoorClose.wav"), 1);
        EXPECT_TRUE(house.log().ContainsInfo("doorFrontTrue"));
    }
}

// Asked again with the player standing exactly in its plane (neither in front nor behind), the
// door opens to the left.
TEST(DoorTest, SomeoneExactlyInTheDoorsPlaneOpensItToTheLeft) {
    HouseScenario house("0.2 axis Vertical 1\n1.0 axis Vertical 0\n");
    ASSERT_TRUE(house.loaded());
    house.Teleport(Vec3(0.0f, 0.0f, 0.5f));
    Door& door = house.Get<Door>("FrontDoor");
    house.RunUntil(1.3);
    ASSERT_TRUE(door.IsOpen());
    ASSERT_FALSE(door.OpenedLeft()) << "walked up from behind, it opened to the right";
    GameObject* opener = door.TriggerObject();
    ASSERT_NE(opener, nullptr);
    // The offset from the door is now the zero vector, so its dot product with the forward axis is
    // exactly 0 whichever way the door faces.
    opener->transform().SetPosition(door.transform().position());
    // The side is chosen inside the call, so OpenedLeft can be read at once; the animator gets a
    // few frames to reach the matching state.
    door.OpenTheDoor();
    EXPECT_TRUE(door.OpenedLeft());
    house.Frames(5);
    EXPECT_EQ(door.animator->GetCurrentAnimatorStateInfo(0).name, "OpenLeft");
}

// The newest live main notification's line, or "" with none showing.
std::string NewestNotification(HouseScenario& house) {
    const auto& stack = house.Get<NotificationManager>("Player/Hud").mainNotiffs;
    // The conditions stop at the first true one, so back() is not reached on an empty stack, and a
    // null entry or missing text is not dereferenced.
    return stack.empty() || !stack.back() || !stack.back()->notifText ? "" : stack.back()->notifText->text;
}

TEST(DoorTest, ALockedDoorRefusesWithoutTheKeyThenConsumesItAndStaysUnlocked) {
    HouseScenario house(
        "0.2 axis Vertical 1\n1.6 axis Vertical 0\n"  // to the study door, no key
        "2.5 key E\n"                                  // at the key
        "3.6 axis Vertical 1\n4.4 axis Vertical 0\n"   // back to the door
        "7.0 axis Vertical -1\n8.2 axis Vertical 0\n"  // out of its volume
        "8.5 axis Vertical 1\n9.5 axis Vertical 0\n");  // and in again
    ASSERT_TRUE(house.loaded());
    Door& door = house.Get<Door>("StudyDoor");
    house.Teleport(Vec3(5.0f, 0.0f, 0.8f));

    // The walk ended at 1.6 and E is not pressed until 2.5, so at 2.0 the player is at the door
    // without a key.
    house.RunUntil(2.0);
    EXPECT_FALSE(door.IsOpen());
    EXPECT_FALSE(door.unlocked);
    EXPECT_TRUE(house.log().ContainsInfo("Notification: Key Required"));
    EXPECT_EQ(NewestNotification(house), "Key Required");
    EXPECT_LT(house.player().transform().position().z, 4.0f) << "the shut door holds the player back";
    EXPECT_EQ(house.PlaysOf("audio/DoorOpen.wav"), 0);

    house.Teleport(Vec3(5.0f, 0.0f, -0.35f));
    house.RunUntil(3.4);
    ASSERT_EQ(house.ItemsWithId("Key"), 1);
    house.Teleport(Vec3(5.0f, 0.0f, 0.8f));

    house.RunUntil(5.0);
    EXPECT_TRUE(door.IsOpen());
    EXPECT_TRUE(door.unlocked);
    EXPECT_EQ(house.ItemsWithId("Key"), 0) << "the key is used up";
    EXPECT_EQ(house.log().Count("Notification: Door Unlocked"), 1);
    EXPECT_EQ(NewestNotification(house), "Door Unlocked");

    // The player backs out from 7.0 to 8.2 and returns from 8.5. The key is already gone, so a
    // second opening sound means the lock stayed open, and the unchanged counts show that neither
    // message came again.
    house.RunUntil(10.0);
    EXPECT_EQ(house.PlaysOf("audio/DoorOpen.wav"), 2) << "opens again without a key";
    EXPECT_EQ(house.log().Count("Notification: Door Unlocked"), 1);
    EXPECT_EQ(house.log().Count("Notification: Key Required"), 1);
}

// The door compares whole ids and removes one matching item: Key, Key leaves one Key, and Cellar,
// Key leaves Cellar although it comes first in the list. An id that differs only in case is
// refused and kept.
TEST(DoorTest, KeysAreMatchedByIdAndOnlyOneIsTaken) {
    struct Case {
        const char* what;
        std::string itemRequired;
        std::vector<std::string> carried;
        bool opens;
        std::vector<std::string> left;
        int unlockedNotes;
        int requiredNotes;
    };
    for (const Case& c : {Case{"no item wanted", "", {}, true, {}, 0, 0},
                          Case{"two keys", "Key", {"Key", "Key"}, true, {"Key"}, 1, 0},
                          Case{"ids are case-sensitive", "Key", {"key"}, false, {"key"}, 0, 1},
                          Case{"another key first", "Key", {"Cellar", "Key"}, true, {"Cellar"}, 1, 0}}) {
        SCOPED_TRACE(c.what);
        HouseScenario house("0.2 axis Vertical 1\n1.6 axis Vertical 0\n");
        ASSERT_TRUE(house.loaded());
        Door& door = house.Get<Door>("StudyDoor");
        door.itemRequired = c.itemRequired;
        for (const std::string& id : c.carried) house.inventory().AddItem(std::make_shared<Item>(id, 1));
        house.Teleport(Vec3(5.0f, 0.0f, 0.8f));
        house.RunUntil(2.0);
        EXPECT_EQ(door.IsOpen(), c.opens);
        EXPECT_EQ(door.unlocked, c.opens);
        std::vector<std::string> left;
        for (const auto& item : house.inventory().currentItemsList) left.push_back(item->itemID);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(house.log().Count("Notification: Door Unlocked"), c.unlockedNotes);
        EXPECT_EQ(house.log().Count("Notification: " + c.itemRequired + " Required"), c.requiredNotes);
    }
}

TEST(DoorTest, OperationsBeforeAnyoneCameAndOnAShutDoorDoNothing) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    house.Frames(2);
    Door& door = house.Get<Door>("StudyDoor");
    // Drops what loading and the first frames logged, so that a single line from the two calls
    // below fails the test.
    house.log().Clear();
    door.OpenTheDoor();
    door.CloseTheDoor();
    house.Frames(2);
    EXPECT_FALSE(door.IsOpen());
    EXPECT_FALSE(door.unlocked);
    EXPECT_TRUE(house.log().lines.empty());
    EXPECT_EQ(house.PlaysOf("audio/DoorOpen.wav") + house.PlaysOf("audio/DoorClose.wav"), 0);
}

TEST(DoorTest, BoundOperationsUnlockAndSwitchTheVolume) {
    struct Case {
        const char* what;
        Vec3 start;
        const char* door;
        bool unlock;
        bool volumeOn;
        bool opens;
    };
    for (const Case& c : {Case{"unlocked by an event", Vec3(5.0f, 0.0f, 0.8f), "StudyDoor", true, true, true},
                          Case{"volume switched off", Vec3(0.0f, 0.0f, 0.8f), "FrontDoor", false, false, false}}) {
        SCOPED_TRACE(c.what);
        HouseScenario house("0.2 axis Vertical 1\n1.6 axis Vertical 0\n");
        ASSERT_TRUE(house.loaded());
        house.Frames(1);
        Door& door = house.Get<Door>(c.door);
        // Unlocking by call needs no key and shows no notification, unlike a door opened with its
        // key; hence the count of 0 below.
        if (c.unlock) door.UnlockDoor();
        // Switched before the teleport, so the volume is already in its final state when the
        // player arrives. FrontDoor needs no key, so if it stays shut here, the volume is the
        // reason.
        door.MakeInteractable(c.volumeOn);
        house.Teleport(c.start);
        house.RunUntil(2.0);
        EXPECT_EQ(door.IsOpen(), c.opens);
        EXPECT_EQ(house.log().Count("Notification: Door Unlocked"), 0);
    }
}

TEST(DoorTest, ADoorHandlerUnlocksItsDoorsWhenTheSceneStarts) {
    HouseScenario house("0.2 axis Vertical 1\n1.6 axis Vertical 0\n");
    ASSERT_TRUE(house.loaded());
    Door& study = house.Get<Door>("StudyDoor");
    auto* handler = house.game().runtime().scene().CreateObject("Handler").AddComponent<DoorHandler>();
    // Filled in before the next frame, in which the handler does its unlocking. The null entry
    // must be passed over.
    handler->doorsToUnlock = {&study, nullptr};
    EXPECT_FALSE(study.unlocked);
    house.Frames(1);
    EXPECT_TRUE(study.unlocked);
    house.Teleport(Vec3(5.0f, 0.0f, 0.8f));
    house.RunUntil(2.0);
    EXPECT_TRUE(study.IsOpen());
    EXPECT_EQ(house.log().Count("Notification: Door Unlocked"), 0);
}

TEST(DoorTest, BothWingsOfADoubleDoorSwingAwayFromThePlayer) {
    HouseScenario house("0.2 axis Vertical 1\n1.0 axis Vertical 0\n");
    ASSERT_TRUE(house.loaded());
    house.Teleport(Vec3(-7.0f, 0.0f, 0.5f));
    house.RunUntil(2.0);
    for (const char* wing : {"Hallway/LeftWing", "Hallway/RightWing"}) {
        SCOPED_TRACE(wing);
        EXPECT_TRUE(house.Get<Door>(wing).IsOpen());
        Vec3 leaf = house.Object(std::string(wing) + "/Panel/Leaf").transform().position();
        // The player comes from z = 0.5 and the wings hang at about z = 4, so away from the player
        // means a larger z: the leaf has to be past 4.3.
        EXPECT_GT(leaf.z - 4.0f, 0.3f) << "into the hall, away from the player";
    }
}

}  // namespace
}  // namespace hb::test
