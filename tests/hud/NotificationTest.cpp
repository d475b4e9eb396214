// The two notification stacks of a level: creation, slots, lives, the drift line, and the
// animator's "Open" and "Close" states on the shipped templates.
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/MainNotification.h"
#include "hud/NotificationManager.h"
#include "hud/SmallNotification.h"
#include "tests/flow/FlowScenario.h"

#include <gtest/gtest.h>

namespace hb::test {
namespace {

// Follows notifications through their whole life in a running level: made by the manager, moved to
// their slots, ended when their time is up, and destroyed after the closing animation. The
// manager's two lists hold the live ones, oldest first, while the containers hold the objects,
// which stay a little longer than their list entries. Tests set lifeTime right after creation and
// then run the level to moments just before and after an end. Heights are compared with a
// tolerance, as notifications glide to their slots.
class NotificationTest : public FlowScenario {
protected:
    void SetUp() override {
        FlowScenario::SetUp();
        Start(LevelFixture());
        Run(0.05);
    }
    NotificationManager& notes() { return *NotificationManager::Instance(); }
    template <class Kind>
    static std::vector<float> Heights(const std::vector<Ref<Kind>>& stack) {
        std::vector<float> heights;
        for (const Ref<Kind>& note : stack) heights.push_back(note->transform().localPosition().y);
        return heights;
    }
    template <class Kind>
    static std::vector<std::string> Texts(const std::vector<Ref<Kind>>& stack) {
        std::vector<std::string> texts;
        for (const Ref<Kind>& note : stack) texts.push_back(note->notifText->text);
        return texts;
    }
    static void ExpectHeights(const std::vector<float>& actual, const std::vector<float>& expected) {
        // Guards the indexing below. A failed assertion leaves only this helper, and the calling
        // test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 3.0f) << "slot " << i;
    }
};

TEST_F(NotificationTest, MainNotificationsStackDownwardsAndTheRestGlideUpWhenTheOldestEnds) {
    for (const char* text : {"Key Required", "Door Unlocked", "Safe Opened"}) notes().ShowMainNotification(text);
    ASSERT_EQ(notes().mainNotiffs.size(), 3u);
    GameObject& first = notes().mainNotiffs[0]->gameObject();
    EXPECT_EQ(first.transform().parent(), notes().mainNotifContainer.get());
    // Only the first may end during this test, so the other two get lives far longer than its run.
    notes().mainNotiffs[0]->lifeTime = 1.0f;
    notes().mainNotiffs[1]->lifeTime = 10.0f;
    notes().mainNotiffs[2]->lifeTime = 10.0f;
    Run(0.9);
    ExpectHeights(Heights(notes().mainNotiffs), {0.0f, -150.0f, -300.0f});

    Run(0.2);
    EXPECT_EQ(Texts(notes().mainNotiffs), (std::vector<std::string>{"Door Unlocked", "Safe Opened"}));
    // At 1.1 s the first is out of the list but its object still exists, so list and container
    // differ until the closing is over.
    ASSERT_NE(scene().Find(first.PathInScene()), nullptr) << "it closes for half a second before it goes";
    Run(1.5);
    ExpectHeights(Heights(notes().mainNotiffs), {0.0f, -150.0f});
    EXPECT_EQ(notes().mainNotifContainer->children().size(), 2u) << "only the two live ones are left in the container";
}

TEST_F(NotificationTest, SmallNotificationsStackUpwardsAndTheSecondTakesTheFirstsSlot) {
    notes().SmallNotifNormal("Picked up Cash");
    notes().SmallNotifNormal("Picked up Key");
    notes().smaalNotif[1]->lifeTime = 10.0f;
    Run(0.9);
    ExpectHeights(Heights(notes().smaalNotif), {0.0f, 70.0f});
    // By 3.4 s the first has ended on its own life, and the second, given 10 s, has come down from
    // 70 to 0.
    Run(2.5);
    EXPECT_EQ(Texts(notes().smaalNotif), std::vector<std::string>{"Picked up Key"});
    ExpectHeights(Heights(notes().smaalNotif), {0.0f});
}

TEST_F(NotificationTest, TheDriftLineIsMadeOnceAndRefreshedInPlaceOnlyWhenAsked) {
    notes().SmallNotifNormalScaleable("Noise 1", false);
    ASSERT_EQ(notes().smaalNotif.size(), 1u);
    SmallNotification& drift = *notes().smaalNotif[0];
    EXPECT_EQ(drift.notifType, SmallNotifType::drift);
    EXPECT_EQ(drift.notifText->text, "Noise 1");

    notes().SmallNotifNormalScaleable("Noise 2", false);
    EXPECT_EQ(notes().smaalNotif.size(), 1u);
    EXPECT_EQ(drift.notifText->text, "Noise 1") << "false leaves the line as it is";

    Run(1.5);
    notes().SmallNotifNormalScaleable("Noise 3", true);
    EXPECT_EQ(drift.notifText->text, "Noise 3");
    EXPECT_FLOAT_EQ(drift.timer, 0.0f);
    // Three seconds after creation the line is still there, and 0.6 s later, 2.1 s after the
    // refresh, it is gone. Its life is therefore counted from the refresh.
    Run(1.5);
    EXPECT_EQ(notes().smaalNotif.size(), 1u) << "its life started again at the refresh";
    Run(0.6);
    EXPECT_TRUE(notes().smaalNotif.empty());
}

TEST_F(NotificationTest, ADriftNotificationMadeThroughTheNormalCallCountsAsTheDriftLine) {
    notes().SmallNotifNormal("Plain");
    notes().SmallNotifNormal("Made as drift");
    // Changes the type by hand: the refresh finds its line by notifType, not by the call that made
    // it, and rewrites it in its place behind the plain one.
    notes().smaalNotif[1]->notifType = SmallNotifType::drift;
    notes().SmallNotifNormalScaleable("Refreshed", true);
    EXPECT_EQ(Texts(notes().smaalNotif), (std::vector<std::string>{"Plain", "Refreshed"}));
}

TEST_F(NotificationTest, ANotificationWithNoLifeEndsInItsFirstHandledFrame) {
    notes().ShowMainNotification("Gone");
    notes().mainNotiffs[0]->lifeTime = 0.0f;
    Run(1.0 / 31.0);
    EXPECT_TRUE(notes().mainNotiffs.empty());
}

TEST_F(NotificationTest, TheOpenAndCloseStatesFadeTheNotificationInAndOut) {
    notes().ShowMainNotification("Door Unlocked");
    MainNotification& note = *notes().mainNotiffs[0];
    CanvasGroup& group = *note.GetComponent<CanvasGroup>();
    Animator& animator = *note.GetComponent<Animator>();
    // No frame has run yet, so the state is already entered when the notification is made.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Open");
    EXPECT_FALSE(note.ended);
    Run(1.0 / 31.0);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 0.5f);
    Run(0.3);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(note.transform().Find("Body")->localScale(), Vec3(1.0f));

    // This reference reads as false once the object is destroyed, so it can be tested after note
    // itself may no longer be used.
    Ref<GameObject> object(&note.gameObject());
    // With the frame and the 0.3 s already run, this comes to one frame past the end of its life.
    Run(note.lifeTime - 0.3);
    EXPECT_TRUE(note.ended);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Close");
    Run(0.25);
    EXPECT_LT(group.alpha, 0.6f);
    // Together with the 0.25 s before, this makes 0.55 s, just over the half second of closing.
    Run(0.3);
    EXPECT_FALSE(object) << "the object goes half a second after it closes";
}

TEST_F(NotificationTest, ABurstOfTwentyKeepsEachStackWithinItsSlotsAndClearsAway) {
    for (int i = 0; i < 20; ++i) {
        notes().ShowMainNotification("Main " + std::to_string(i));
        notes().SmallNotifNormal("Small " + std::to_string(i));
    }
    // Forty calls in one frame leave three main and five small ones, as the heights below show:
    // the limits hold at creation, without a frame in between.
    ASSERT_EQ(notes().mainNotiffs.size(), NotificationManager::kMaxMainNotifs);
    ASSERT_EQ(notes().smaalNotif.size(), NotificationManager::kMaxSmallNotifs);
    EXPECT_EQ(Texts(notes().mainNotiffs).back(), "Main 19") << "the newest are the ones kept";
    Run(1.0);
    ExpectHeights(Heights(notes().mainNotiffs), {0.0f, -150.0f, -300.0f});
    ExpectHeights(Heights(notes().smaalNotif), {0.0f, 70.0f, 140.0f, 210.0f, 280.0f});
    Run(3.5);
    EXPECT_TRUE(notes().mainNotiffs.empty());
    EXPECT_TRUE(notes().smaalNotif.empty());
    // The containers must be empty too, so the objects pushed out during the burst have been
    // destroyed and not just dropped from the lists.
    EXPECT_TRUE(notes().mainNotifContainer->children().empty());
    EXPECT_TRUE(notes().smallNotifContainer->children().empty());
}

}  // namespace
}  // namespace hb::test
