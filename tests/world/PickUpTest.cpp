/*
 * Plays pick-ups in a loaded house scene and checks how an item passes from the scene to the
 * player. The first test follows the whole path, from the scripted key press through the prompt
 * and the pose to the hidden object; the others call Interact directly. The picked event is raised
 * before the inventory holds the item, and the end of the pose is timed separately from that
 * hand-over. PickedCounter watches the event, so a test has to build it before the interaction it
 * wants counted.
 */
#include "combat/RuntimeReferences.h"
#include "combat/Weapon.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "tests/world/HouseScenario.h"
#include "world/PickUp.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Counts ItemPicked while it lives.
struct PickedCounter {
    // The subscription is filed under this object's address and the callback writes through it, so
    // a counter must stay where it was built. A copy would not be subscribed itself.
    PickedCounter() {
        PickUp::OnItemPicked.Subscribe(this, [this](PickUp& pickUp) {
            ++count;
            last = &pickUp;
            // Stays false while player is null, so a test that checks it has to set player first.
            // A later event overwrites it, which leaves the answer for the latest pick-up.
            inInventoryWhenRaised = pickUp.itemData && player && player->inventory->Holds(pickUp.itemData);
        });
    }
    ~PickedCounter() { PickUp::OnItemPicked.Unsubscribe(this); }
    int count = 0;
    PickUp* last = nullptr;
    StatesMananger* player = nullptr;
    bool inInventoryWhenRaised = false;
};

constexpr const char* kKeyPose = "0.5 key E\n";
const Vec3 kAtTheKey(5.0f, 0.0f, -0.35f);

TEST(PickUpTest, TakingTheKeyWithTheInteractKeyPutsItInTheInventoryOnce) {
    // The second press, at 2.0, tries the same spot again once the key is gone.
    HouseScenario house(std::string(kKeyPose) + "2.0 key E\n");
    ASSERT_TRUE(house.loaded());
    PickedCounter picked;
    picked.player = &house.player();
    PickUp& key = house.Get<PickUp>("Key");
    GameObject& button = house.Object("Player/Hud/InteractButton");
    Text& label = house.Get<Text>("Player/Hud/InteractButton/Label");
    house.Teleport(kAtTheKey);

    // Shortly before the press at 0.5: the key is on offer and not yet taken.
    house.RunUntil(0.4);
    EXPECT_TRUE(house.player().states.canPick);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(label.text, "Key");

    // Shortly after the press, with the pose still to play: the item changes hands at the start of
    // the pose, not at its end.
    house.RunUntil(0.55);
    EXPECT_EQ(house.ItemsWithId("Key"), 1);
    EXPECT_EQ(house.inventory().currentItemsList.back(), key.itemData) << "the pick-up's own record";
    EXPECT_EQ(picked.count, 1);
    EXPECT_EQ(picked.last, &key);
    EXPECT_FALSE(picked.inInventoryWhenRaised) << "objectives hear of it before the inventory has it";
    EXPECT_TRUE(house.log().ContainsInfo("ItemPicked"));
    EXPECT_TRUE(house.inventory().interactableList.empty());
    house.Frames(1);
    EXPECT_FALSE(button.activeSelf()) << "nothing left to offer during the pose";
    EXPECT_EQ(label.text, "Interact");
    // One frame on, the animator may still be blending into the pose, so a running transition is
    // accepted too.
    EXPECT_TRUE(house.player().anim->GetCurrentAnimatorStateInfo(0).IsName("PickUp") ||
                house.player().anim->IsInTransition(0));

    house.RunUntil(1.5);
    EXPECT_FALSE(house.Object("Key").activeSelf()) << "the template hides the taken key";
    Vec3 pose = house.Object("Key/Pose").transform().position();
    EXPECT_LT(glm::length(house.player().transform().position() - pose), 0.1f) << "drawn into the pose";

    // The press at 2.0 has passed by now and must have added neither an item nor an event.
    house.RunUntil(2.5);
    EXPECT_EQ(house.ItemsWithId("Key"), 1);
    EXPECT_EQ(picked.count, 1);
}

TEST(PickUpTest, TheSameRecordCountsOnceAndDistinctPickUpsInOneFrameCountEach) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    house.Frames(2);
    PickedCounter picked;
    StatesMananger& player = house.player();
    PickUp& key = house.Get<PickUp>("Key");
    // Four calls with no frame between them give three events: the repeat on the key adds nothing
    // and raises nothing.
    key.Interact(player);
    key.Interact(player);
    house.Get<PickUp>("Jewellery").Interact(player);
    house.Get<PickUp>("Pistol").Interact(player);
    EXPECT_EQ(house.ItemsWithId("Key"), 1);
    EXPECT_EQ(house.ItemsWithId("JewelleryBox"), 1);
    EXPECT_EQ(house.ItemsWithId("pistol"), 1);
    EXPECT_EQ(picked.count, 3);

    auto second = std::make_shared<Item>("Key", 1);  // another key of the same kind is another item
    house.inventory().AddItem(second);
    EXPECT_EQ(house.ItemsWithId("Key"), 2);
    // Equal in id and count to the keys held, but a different object, so nothing matches it.
    house.inventory().RemoveItem(std::make_shared<Item>("Key", 1));
    EXPECT_EQ(house.ItemsWithId("Key"), 2) << "removal is by record, not by id";
    house.inventory().RemoveItem(second);
    EXPECT_EQ(house.ItemsWithId("Key"), 1);
}

TEST(PickUpTest, AWeaponItemMakesOnlyItsOwnWeaponSelectable) {
    struct Case {
        const char* what;
        itemType type;
        std::string id;
        bool pistolOwned;
    };
    for (const Case& c : {Case{"pistol pick-up", itemType::weapon, "pistol", true},
                          Case{"not a weapon item", itemType::other, "pistol", false},
                          Case{"a weapon the player has no slot for", itemType::weapon, "crossbow", false}}) {
        SCOPED_TRACE(c.what);
        HouseScenario house;
        ASSERT_TRUE(house.loaded());
        house.Frames(1);
        std::string error;
        auto pistol = house.game().runtime().assets().Load<Weapon>("weapons/Pistol.json", error);
        ASSERT_TRUE(pistol) << error;
        // Cleared first, so a true afterwards can only come from the pick-up.
        pistol->hasWeapon = false;
        RuntimeReferences references;
        // The pistol becomes the only weapon slot, which is why the crossbow case finds none. The
        // check below reads the flag from the loaded weapon, not from the slot.
        house.player().w_manager.m_weapons = {references.WeaponToRuntimeWeapon(pistol)};
        PickUp& pickUp = house.Get<PickUp>("Pistol");
        // The same scene object serves all three cases by rewriting its item before Interact. The
        // item reaches the inventory in each of them, even when no weapon is unlocked.
        pickUp.itemData->type = c.type;
        pickUp.itemData->itemID = c.id;
        PickedCounter picked;
        pickUp.Interact(house.player());
        EXPECT_EQ(pistol->hasWeapon, c.pistolOwned);
        EXPECT_EQ(house.ItemsWithId(c.id), 1);
        EXPECT_EQ(picked.count, 1);
        pistol->hasWeapon = false;
    }
}

TEST(PickUpTest, ThePoseEndsInsideTheCallOrNotAtAllWithoutTouchingTheHandOver) {
    // Both numbers are running totals. A pose that ends inside the call therefore has 1 and 1, not
    // 1 and 0.
    struct Case {
        const char* what;
        float interactTime;
        bool hideOnStart;
        int endsDuringCall;
        int endsLater;
    };
    for (const Case& c : {Case{"negative time", -1.0f, false, 1, 1},
                          Case{"object hidden on start", 0.5f, true, 0, 0},
                          Case{"a pose of half a second", 0.5f, false, 0, 1}}) {
        SCOPED_TRACE(c.what);
        HouseScenario house;
        ASSERT_TRUE(house.loaded());
        house.Frames(2);
        PickUp& jewellery = house.Get<PickUp>("Jewellery");
        jewellery.interactTime = c.interactTime;
        // Deactivating the object from its own start event keeps the pose from ever ending, yet
        // the item must still arrive.
        if (c.hideOnStart) jewellery.OnStartInteracting.AddListener([&] { jewellery.gameObject().SetActive(false); });
        int ends = 0;
        // Starts true so that the check for false fails if the end listener never ran.
        bool heldAtEnd = true;
        jewellery.OnEndInteracting.AddListener([&] {
            ++ends;
            heldAtEnd = house.inventory().Holds(jewellery.itemData);
        });
        PickedCounter picked;
        jewellery.Interact(house.player());
        EXPECT_EQ(ends, c.endsDuringCall);
        if (c.interactTime < 0.0f) {
            EXPECT_FALSE(heldAtEnd) << "the pose ended before the hand-over";
        }
        // Long enough for the half-second pose to finish, and for a wrongly repeated end to show
        // up.
        house.Frames(31);
        EXPECT_EQ(ends, c.endsLater);
        EXPECT_EQ(house.ItemsWithId("JewelleryBox"), 1);
        EXPECT_EQ(picked.count, 1);
    }
}

}  // namespace
}  // namespace hb::test
