/*
 * Checks when the player may use the terminal in the small house, how long the pose is held and
 * when its end is announced. InteractedCounter listens to the event that InteractObjects share,
 * and the tests compare its count with the player's flags, the HUD button and the inventory's list
 * of things in reach. The terminal is offered only after the player has been in its volume for
 * some frames, so the teleport comes before the key press or the direct call.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "tests/world/HouseScenario.h"
#include "world/InteractObject.h"
#include "world/StatusLamp.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Counts finished interactions while it lives. The event is static and its handler holds this
// object's address, so the counter must unsubscribe when destroyed and must not be copied or
// moved.
struct InteractedCounter {
    InteractedCounter() {
        InteractObject::OnInteracted.Subscribe(this, [this](Interactive& interactive) {
            ++count;
            last = &interactive;
        });
    }
    ~InteractedCounter() { InteractObject::OnInteracted.Unsubscribe(this); }
    int count = 0;
    Interactive* last = nullptr;
};

const Vec3 kAtTheTerminal(-5.0f, 0.0f, 0.0f);

TEST(InteractionTest, UsingTheTerminalHoldsThePlayerInItsPoseForItsTime) {
    HouseScenario house("0.5 key E\n0.5 axis Vertical 1\n");  // pushing on does not break the pose
    ASSERT_TRUE(house.loaded());
    InteractedCounter interacted;
    InteractObject& terminal = house.Get<InteractObject>("Terminal");
    StatusLamp& screen = house.Get<StatusLamp>("Terminal/Screen");
    house.Teleport(kAtTheTerminal);

    house.RunUntil(0.4);
    EXPECT_EQ(house.Get<Text>("Player/Hud/InteractButton/Label").text, "Use Terminal");
    house.RunUntil(1.0);
    EXPECT_TRUE(house.player().states.isInteracting);
    EXPECT_TRUE(house.player().anim->GetBool("interacting"));
    EXPECT_EQ(house.player().anim->GetCurrentAnimatorStateInfo(0).name, "Interact");
    // The event marks the end of an interaction, not its start, so nothing is counted while the
    // pose is held.
    EXPECT_EQ(interacted.count, 0);

    // E came at 0.5, so a pose still held at 2.4 and over by 2.7 lasts between about 1.9 and 2.2
    // seconds.
    house.RunUntil(2.4);
    EXPECT_TRUE(house.player().states.isInteracting);
    Vec3 pose = house.Object("Terminal/Pose").transform().position();
    EXPECT_LT(glm::length(Vec3(house.player().transform().position() - pose)), 0.1f) << "drawn into the pose";
    house.RunUntil(2.7);
    EXPECT_FALSE(house.player().states.isInteracting);
    EXPECT_FALSE(house.player().anim->GetBool("interacting"));
    EXPECT_EQ(interacted.count, 1);
    EXPECT_EQ(interacted.last, &terminal);
    EXPECT_EQ(screen.state(), StatusLamp::LampState::watching) << "the terminal's end list ran";
    EXPECT_EQ(house.PlaysOf("audio/PickUp.wav"), 1);
    EXPECT_TRUE(house.inventory().interactableList.empty()) << "used up until the player comes back";
}

TEST(InteractionTest, ShortAndNegativeTimesEndAtOnceOrOnTheNextFrame) {
    struct Case {
        float interactTime;
        bool interactingAfterCall;
        int endedAfterCall;
        int endedNextFrame;
    };
    // A negative time ends inside the call; zero still starts the interaction and ends it one
    // frame later. Both cases stand at one event after that frame, so the first does not end
    // twice.
    for (const Case& c : {Case{-1.0f, false, 1, 1}, Case{0.0f, true, 0, 1}}) {
        SCOPED_TRACE(c.interactTime);
        HouseScenario house;
        ASSERT_TRUE(house.loaded());
        house.Teleport(kAtTheTerminal);
        house.Frames(3);
        ASSERT_EQ(house.inventory().interactableList.size(), 1u);
        InteractedCounter interacted;
        InteractObject& terminal = house.Get<InteractObject>("Terminal");
        terminal.interactTime = c.interactTime;
        terminal.Interact(house.player());
        EXPECT_EQ(house.player().states.isInteracting, c.interactingAfterCall);
        EXPECT_EQ(interacted.count, c.endedAfterCall);
        // An ended interaction takes the terminal off the list: 1 - 1 = 0 for the negative time, 1
        // - 0 = 1 for zero.
        EXPECT_EQ(house.inventory().interactableList.size(), 1u - c.endedAfterCall);
        house.Frames(1);
        EXPECT_EQ(interacted.count, c.endedNextFrame);
        EXPECT_FALSE(house.player().states.isInteracting);
    }
}

TEST(InteractionTest, NoInteractionStartsWhileAimingReloadingOrInTheAir) {
    struct Case {
        const char* what;
        bool aim;
        bool reload;
        float height;
    };
    for (const Case& c : {Case{"aiming", true, false, 0.0f}, Case{"reloading", false, true, 0.0f},
                          Case{"in the air", false, false, 1.0f}}) {
        SCOPED_TRACE(c.what);
        HouseScenario house("0.5 key E\n");
        ASSERT_TRUE(house.loaded());
        InteractedCounter interacted;
        house.player().debugAim = c.aim;
        house.Teleport(kAtTheTerminal + Vec3(0.0f, c.height, 0.0f));
        // With gravity on, the player would start to fall and could be on the ground when E is
        // pressed at 0.5.
        if (c.height > 0.0f) house.player().rigid->useGravity = false;
        house.RunUntil(0.45);
        house.player().states.onReload = c.reload;
        house.RunUntil(0.6);
        EXPECT_FALSE(house.player().states.canPick);
        EXPECT_FALSE(house.player().states.isInteracting);
        EXPECT_FALSE(house.Object("Player/Hud/InteractButton").activeSelf());
        EXPECT_EQ(house.Get<Text>("Player/Hud/InteractButton/Label").text, "Interact");
        // An interaction begun at 0.5 would have ended well before 3.0 and been counted.
        house.RunUntil(3.0);
        EXPECT_EQ(interacted.count, 0);
    }
}

TEST(InteractionTest, TheButtonAlsoShowsForATakeDown) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    house.Frames(2);
    // Set by hand while the player is away from the terminal, so the button appears because of
    // this flag alone.
    house.player().canTakeDown = true;
    house.Frames(1);
    EXPECT_TRUE(house.Object("Player/Hud/InteractButton").activeSelf());
    EXPECT_EQ(house.Get<Text>("Player/Hud/InteractButton/Label").text, "Interact");
}

TEST(InteractionTest, APropInTheVolumeIsNotOffered) {
    HouseScenario house;
    ASSERT_TRUE(house.loaded());
    house.log().Clear();
    GameObject& crate = house.game().runtime().scene().CreateObject("Crate");
    // With a size of 0.5 and its centre at 0.3, the crate's underside is at 0.05, right where the
    // player would stand to use the terminal.
    crate.transform().SetPosition(Vec3(-5.0f, 0.3f, 0.0f));
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>()->size = Vec3(0.5f);
    house.Frames(10);
    EXPECT_TRUE(house.inventory().interactableList.empty());
    EXPECT_FALSE(house.player().states.canPick);
    // A body that is not the player must be passed over quietly, so no error may have been logged
    // since the log was cleared.
    for (const CapturingLogSink::Line& line : house.log().lines) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace hb::test
