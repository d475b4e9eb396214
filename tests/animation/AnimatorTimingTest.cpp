#include "tests/animation/AnimationProbes.h"
#include "tests/animation/AnimatorScene.h"
#include "tests/support/Probe.h"

#include "engine/log/CapturingLogSink.h"
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hb::test {
namespace {

// Degrees between the child "Dial" and a turn of `yaw` about up.
float DialOffFrom(Animator& animator, float yaw) {
    // Compares whole rotations, so a yaw of 405 would match 45, and a tilt off the up axis would
    // count as an error too.
    return Rotation::Angle(animator.transform().Find("Dial")->localRotation(), Rotation::Euler(0.0f, yaw, 0.0f));
}

TEST(AnimatorTiming, NormalisedTimeFollowsScaledTime) {
    AnimatorScene world;
    Animator& animator = world.Make("Clock");
    world.runtime().clock().timeScale = 0.5f;
    // 2 s of real time at half scale is 1 s of game time, half of the clip.
    world.Run(2.0);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    world.Run(2.0);  // a 2 s clip takes 4 s at half speed
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Loop");
    EXPECT_NEAR(info.normalizedTime, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);

    world.runtime().clock().timeScale = 1.0f;
    animator.speed = 2.0f;
    // Clock scale 1 and animator speed 2 play 2 s of clip in this second, one more pass: 1.0 + 2 /
    // 2 = 2.0. Passes add up in normalizedTime instead of wrapping.
    world.Run(1.0);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-5f);
}

TEST(AnimatorTiming, CrossFadeReportsTheNewStateFromZero) {
    AnimatorScene world;
    Animator& animator = world.Make("Fader");
    world.Run(1.0);

    animator.CrossFade("Once", 0.25f);  // a quarter of the 2 s state being left: 0.5 s
    // Read before a frame runs: the new state is reported as soon as the fade is asked for,
    // although the old one is still blending out.
    AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "Once");
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    EXPECT_FALSE(info.loop);
    EXPECT_TRUE(animator.IsInTransition(0));

    // One frame is 0.125 s of a 2 s state, hence 0.0625. The 0.5 s fade spans four frames: still
    // on after one and three, over after the fourth.
    world.Frames(1);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0625f, 1e-6f);
    EXPECT_TRUE(animator.IsInTransition(0));
    world.Frames(2);
    EXPECT_TRUE(animator.IsInTransition(0));
    world.Frames(1);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Once");

    // The fade length is in seconds here, so two frames finish it. The start offset stays
    // normalised: 0.5 is halfway through "Loop", not half a second in.
    animator.CrossFadeInFixedTime("Loop", 0.25f, 0, 0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    world.Frames(2);
    EXPECT_FALSE(animator.IsInTransition(0));

    animator.Play("Lean");  // found on the first layer that has it
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).name, "Lean");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Loop");
    EXPECT_FALSE(animator.IsInTransition(1));
}

TEST(AnimatorTiming, LoopingStatesWrapAndOthersHoldTheirEnd) {
    AnimatorScene world;
    Animator& looping = world.Make("Looping");
    Animator& once = world.Make("Once");
    once.Play("Once");
    world.Run(2.5);
    // 2.5 s of a 2 s clip counts as 1.25 passes for both. The pose tells them apart: the looping
    // dial is a quarter into its turn, at 45 degrees, while the other rests at the final 180.
    EXPECT_NEAR(looping.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-5f);
    EXPECT_NEAR(once.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-5f);
    EXPECT_LT(DialOffFrom(looping, 45.0f), 0.05f);
    EXPECT_LT(DialOffFrom(once, 180.0f), 0.05f);
}

TEST(AnimatorTiming, TriggerFiresItsTransitionOnceAndIsConsumed) {
    CountingBehaviour::Journal().clear();
    AnimatorScene world;
    Animator& animator = world.Make("Triggered");
    world.Frames(1);
    animator.SetTrigger("go");
    // A set trigger reads as true until a transition uses it up, which the next frame does.
    EXPECT_TRUE(animator.GetBool("go"));
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Short");
    EXPECT_FALSE(animator.GetBool("go"));

    // Exit time 0.75 of the 0.5 s state: back to "Loop" in the step that reaches 0.375 s.
    world.Frames(2);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Short");
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Loop");
    // A trigger that was still set would lead back to "Short" within this second.
    world.Frames(8);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Loop");

    // A trigger that no transition of the current state tests waits; a reset one is gone.
    animator.Play("Once");
    animator.SetTrigger("go");
    world.Frames(4);
    EXPECT_TRUE(animator.GetBool("go"));
    animator.ResetTrigger("go");
    animator.Play("Loop");
    world.Frames(2);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Loop");

    // "Loop" and "Once" were entered as well but write nothing, so a second firing would show up
    // as another pair of "Short" lines.
    std::vector<std::string> expected = {"Enter Short 0", "Exit Short 0"};
    EXPECT_EQ(CountingBehaviour::Journal(), expected);
}

TEST(AnimatorTiming, LoopingExitTimeComesBackEveryPass) {
    AnimatorScene world;
    Animator& animator = world.Make("Gate");
    animator.Play("Gate");
    world.Frames(1);  // 0.25 of a pass: before the exit point
    animator.SetBool("flag", true);
    world.Frames(1);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Once") << "in the window after 0.5";

    animator.Play("Gate");
    animator.SetBool("flag", false);
    world.Frames(3);  // 0.75 of a pass
    // The exit point of this pass went by while the flag was off. Setting it now does not fire the
    // transition late; it waits for 0.5 of the next pass, at 1.5.
    animator.SetBool("flag", true);
    world.Frames(1);  // 1.0: the next pass starts, before its exit point
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Gate");
    world.Frames(2);  // 1.5
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Once");
}

TEST(AnimatorTiming, EnterAndExitHooksRunOncePerEntry) {
    CountingBehaviour::Journal().clear();
    AnimatorScene world;
    Animator& animator = world.Make("Hooks");
    animator.Play("Short");
    animator.Play("Short");  // replaces the first entry at once
    world.Frames(1);
    // Fades "Short" into itself. The new entry is journalled before the old one's exit, because
    // the old one blends out for 0.25 s, two frames. The new one is then 0.25 s old, short of its
    // own exit at 0.375 s.
    animator.CrossFadeInFixedTime("Short", 0.25f);
    world.Frames(1);
    world.Frames(1);
    std::vector<std::string> expected = {"Enter Short 0", "Exit Short 0", "Enter Short 0", "Enter Short 0",
                                         "Exit Short 0"};
    EXPECT_EQ(CountingBehaviour::Journal(), expected);
}

TEST(AnimatorTiming, EventsRunOncePerPassWhateverTheTimeScale) {
    AnimatorScene world;
    Animator& looping = world.Make("Looping");
    auto* loopProbe = looping.GetComponent<Probe>();
    Animator& once = world.Make("Once");
    auto* onceProbe = once.GetComponent<Probe>();
    once.Play("Once");

    // 5.75 s of game time through changing scales: the 2 s clip passes 0.5 s at 0.5, 2.5 and 4.5.
    const std::vector<std::pair<float, int>> stretches = {{1.0f, 4}, {0.25f, 8}, {0.0f, 5}, {3.0f, 12}, {0.5f, 8}};
    // The stretches add 0.5 + 0.25 + 0 + 4.5 + 0.5 s. The first ends exactly on the event at 0.5 s
    // and the slow one goes on from there, so an event counted at both the end of one step and the
    // start of the next would give an extra hit.
    float gameTime = 0.0f;
    for (auto [scale, frames] : stretches) {
        world.runtime().clock().timeScale = scale;
        world.Frames(frames);
        gameTime += scale * frames * static_cast<float>(AnimatorScene::kFrame);
    }
    ASSERT_FLOAT_EQ(gameTime, 5.75f);
    EXPECT_EQ(loopProbe->hits, 3);
    // "Once" holds its end after 2 s, so the later seconds bring no second event.
    EXPECT_EQ(onceProbe->hits, 1);
}

// Two animators stepping every other frame take turns, each a frame behind at most and by the
// frames' whole time when it steps, so its clip, events and clock agree with one that steps
// every frame; back at every frame, both catch up at once.
TEST(AnimatorTiming, AStepIntervalKeepsTheClockAndSpreadsTheSteps) {
    AnimatorScene world;
    Animator& everyFrame = world.Make("EveryFrame");
    Animator& first = world.Make("First");
    Animator& second = world.Make("Second");
    world.Frames(1);
    first.SetStepInterval(2);
    second.SetStepInterval(2);
    auto time = [](Animator& animator) { return animator.GetCurrentAnimatorStateInfo(0).normalizedTime; };
    const float frameShare = static_cast<float>(AnimatorScene::kFrame) / 2.0f;  // of the 2 s loop
    for (int frame = 0; frame < 8; ++frame) {
        world.Frames(1);
        float full = time(everyFrame);
        bool firstCurrent = time(first) == full, secondCurrent = time(second) == full;
        EXPECT_NE(firstCurrent, secondCurrent) << "frame " << frame;
        EXPECT_FLOAT_EQ(std::min(time(first), time(second)), full - frameShare) << "frame " << frame;
    }
    world.Frames(1);  // 10 frames of 1/8 s: the event at 0.5 s has played, the next is due at 2.5 s
    EXPECT_EQ(first.GetComponent<Probe>()->hits, everyFrame.GetComponent<Probe>()->hits);
    EXPECT_EQ(second.GetComponent<Probe>()->hits, everyFrame.GetComponent<Probe>()->hits);
    EXPECT_EQ(everyFrame.GetComponent<Probe>()->hits, 1);

    first.SetStepInterval(1);
    second.SetStepInterval(1);
    world.Frames(1);
    EXPECT_FLOAT_EQ(time(first), time(everyFrame));
    EXPECT_FLOAT_EQ(time(second), time(everyFrame));
}

TEST(AnimatorTiming, EventWithoutReceiverIsReported) {
    CapturingLogSink log;
    AnimatorScene world;
    world.Make("Lonely", "controllers/Timing.json", false);
    world.Run(0.75);
    EXPECT_TRUE(log.ContainsError("AnimationEvent \"Hit\" on \"Lonely\" has no receiver"));
}

}  // namespace
}  // namespace hb::test
