/*
 * Tests coroutines and delayed calls that belong to a component and are resumed by the scene's
 * scheduler once per frame. Waiter supplies one sequence that waits once and one that never ends,
 * and records when they resume. Tests start them, set the time scale or frame rate, and run frames
 * to see when work falls due, in what order, and what ends it. A sequence runs up to its first
 * wait as soon as it is started, and whatever follows waits for a later frame.
 */
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/time.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace hb::test {
namespace {

using ::testing::ElementsAre;

class Waiter : public Component {
    HB_TYPE(Waiter, Component)

public:
    std::vector<double> resumedAt;  // unscaled time of each resume
    int steps = 0;

    Sequence WaitOnce(float seconds) {
        co_await wait(seconds);
        resumedAt.push_back(Time::unscaledTime());
    }
    // Never returns by itself, so it ends only when the scheduler drops it. The count rises before
    // each wait, which makes it 1 as soon as the sequence starts.
    Sequence CountFrames() {
        for (;;) {
            ++steps;
            co_await next_frame();
        }
    }
};
HB_REGISTER(Waiter);

class SequenceTest : public ::testing::Test {
protected:
    // The declaration order matters: the object comes from the runtime and the waiter from the
    // object.
    Runtime runtime{EngineFixtureOptions()};
    GameObject& object = runtime.scene().CreateObject("Holder");
    Waiter& waiter = *object.AddComponent<Waiter>();
};

TEST_F(SequenceTest, WaitRunsInScaledTime) {
    Time::SetTimeScale(0.5f);
    Application::SetTargetFrameRate(50);
    waiter.StartSequence(waiter.WaitOnce(1.0f));
    // Frames last 0.02 s, and 1 s of scaled waiting takes 2 s at half speed. After 1.98 s only
    // 0.99 s has been waited; the next two frames pass the mark.
    runtime.RunFor(1.98);
    EXPECT_TRUE(waiter.resumedAt.empty());
    runtime.RunFor(0.04);
    ASSERT_EQ(waiter.resumedAt.size(), 1u);
    // The sequence resumes on a frame, not at the exact moment, so the tolerance is slightly more
    // than one 0.02 s frame.
    EXPECT_NEAR(waiter.resumedAt[0], 2.0, 0.021);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameAndZeroWaitsAFrame) {
    waiter.StartSequence(waiter.CountFrames());
    EXPECT_EQ(waiter.steps, 1);  // runs up to its first wait at once
    runtime.FixedRateFrame();
    EXPECT_EQ(waiter.steps, 2);
    runtime.FixedRateFrame();
    EXPECT_EQ(waiter.steps, 3);

    waiter.StartSequence(waiter.WaitOnce(0.0f));
    EXPECT_TRUE(waiter.resumedAt.empty());
    runtime.FixedRateFrame();
    EXPECT_EQ(waiter.resumedAt.size(), 1u);
}

TEST_F(SequenceTest, DeactivationAndDestructionEndSequencesButDisablingDoesNot) {
    waiter.StartSequence(waiter.CountFrames());
    waiter.SetEnabled(false);
    runtime.FixedRateFrame();
    // The count still rose from 1 to 2, so a disabled component's sequences keep running.
    EXPECT_EQ(waiter.steps, 2);
    waiter.SetEnabled(true);

    object.SetActive(false);
    // Reactivating does not bring back the sequence that deactivation ended: the count stays at 2
    // and nothing is live.
    object.SetActive(true);
    runtime.RunFor(0.5);
    EXPECT_EQ(waiter.steps, 2);
    EXPECT_EQ(runtime.scene().scheduler().LiveCount(), 0u);

    waiter.StartSequence(waiter.CountFrames());
    waiter.Invoke("later", 5.0f, [] {});
    // The pending call counts as live work next to the sequence, and destroying the object has to
    // remove both.
    EXPECT_EQ(runtime.scene().scheduler().LiveCount(), 2u);
    runtime.scene().Destroy(object);
    runtime.FixedRateFrame();
    EXPECT_EQ(runtime.scene().scheduler().LiveCount(), 0u);
}

TEST_F(SequenceTest, RepeatingCallsKeepTheirPeriodAndCanBeCancelled) {
    Application::SetTargetFrameRate(31);  // frames do not line up with the period
    std::vector<double> firedAt;
    waiter.InvokeRepeating("tick", 0.0f, 0.5f, [&] { firedAt.push_back(Time::time()); });
    EXPECT_TRUE(waiter.IsInvoking("tick"));
    runtime.RunFor(2.2);
    // Due at 0, 0.5, 1.0, 1.5 and 2.0 s, so five firings fit into 2.2 s.
    ASSERT_EQ(firedAt.size(), 5u);
    for (size_t i = 0; i < firedAt.size(); ++i) {
        EXPECT_GE(firedAt[i], 0.5 * static_cast<double>(i));
        // Each firing may be at most one frame late, measured from the fixed schedule. Counting
        // the period from the actual firing would fail at once: first call in frame 1, second 16
        // frames later in frame 17, at 0.548 s against a limit of about 0.532 s.
        EXPECT_LT(firedAt[i], 0.5 * static_cast<double>(i) + 1.0 / 31.0 + 1e-6) << "firing " << i;
    }
    waiter.CancelInvoke("tick");
    EXPECT_FALSE(waiter.IsInvoking("tick"));
    runtime.RunFor(1.0);
    EXPECT_EQ(firedAt.size(), 5u);
}

TEST_F(SequenceTest, DueWorkResumesInTheOrderItFellDue) {
    std::vector<std::string> order;
    waiter.Invoke("b", 0.30f, [&] { order.push_back("b"); });
    waiter.Invoke("a", 0.10f, [&] { order.push_back("a"); });
    waiter.Invoke("c", 0.30f, [&] { order.push_back("c"); });
    Application::SetTargetFrameRate(2);  // one long frame makes all three due together
    runtime.FixedRateFrame();
    // "a" was added second but falls due first. "b" and "c" are due at the same time and keep the
    // order in which they were added.
    EXPECT_THAT(order, ElementsAre("a", "b", "c"));
}

TEST_F(SequenceTest, ACallMayCancelItselfAndStartMore) {
    int fired = 0;
    waiter.InvokeRepeating("self", 0.0f, 0.1f, [&] {
        // Cancelling from inside the callback does not cut the running call short. The third call
        // still starts its sequence, which gives three resumes for three firings.
        if (++fired == 3) waiter.CancelInvoke("self");
        waiter.StartSequence(waiter.WaitOnce(0.0f));
    });
    runtime.RunFor(1.0);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(waiter.resumedAt.size(), 3u);
}

// Started from Update: still not resumed in the frame that started it.
class StartsInUpdate : public Component {
    HB_TYPE(StartsInUpdate, Component)
public:
    Waiter* waiter = nullptr;
    bool done = false;
    void Update() override {
        // Only the first Update starts work; later ones return here, so the counts in the test
        // stay fixed.
        if (std::exchange(done, true)) return;
        waiter->StartSequence(waiter->WaitOnce(0.0f));
        waiter->StartSequence(waiter->CountFrames());
        waiter->Invoke("now", 0.0f, [this] { waiter->resumedAt.push_back(-1.0); });
    }
};
HB_REGISTER(StartsInUpdate);

TEST_F(SequenceTest, WorkStartedDuringAFrameFirstResumesInTheNextFrame) {
    object.AddComponent<StartsInUpdate>()->waiter = &waiter;
    runtime.FixedRateFrame();
    EXPECT_TRUE(waiter.resumedAt.empty());
    // The counting sequence has run to its first wait, and the update's own frame does not resume
    // it.
    EXPECT_EQ(waiter.steps, 1);
    runtime.FixedRateFrame();
    // One entry comes from the zero wait and one from the zero-delay call.
    EXPECT_EQ(waiter.resumedAt.size(), 2u);
    EXPECT_EQ(waiter.steps, 2);
}

}  // namespace
}  // namespace hb::test
