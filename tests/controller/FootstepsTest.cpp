/*
 * Walks the player over the test range by script and checks the footsteps by what they leave
 * behind: recorded audio plays, noises and the guard's state. The usual order is to build a range,
 * check that it loaded, put the player on a chosen floor, run to a set time and only then filter
 * the plays with StepPlays. The minimum counts fit the rhythm of one step per half second of game
 * time.
 */
#include "engine/time/Time.h"
#include "tests/controller/ActionsScenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hb::test {
namespace {

// These start points fix both the distance to the guard and the floor underfoot. kAgainstThePost
// serves the hearing test and the wood case, so moving it affects both.
const Vec3 kBehindTheGuard(5.0f, 0.0f, 3.7f);
const Vec3 kAgainstThePost(7.0f, 0.0f, 2.0f);  // walks up to it, then 2.5 behind the guard
const Vec3 kOnDirt(-5.0f, 0.0f, 2.0f);
const Vec3 kOnTheRug(-5.0f, 0.0f, -9.0f);

// The pointers refer to the range's own records, so collect them after the last frame has run;
// further plays may move the records.
std::vector<const AudioPlayRecord*> StepPlays(ActionsScenario& range) {
    std::vector<const AudioPlayRecord*> steps;
    for (const AudioPlayRecord& play : range.plays())
        if (play.clip.find("audio/Footstep") == 0) steps.push_back(&play);
    return steps;
}

TEST(FootstepsTest, TheGaitSetsTheLoudnessAndHowFarGuardsHearTheSteps) {
    struct Case {
        const char* name;
        Vec3 start;
        const char* gait;  // extra script line at 0.1 s
        float volume;
        bool alerted;
    };
    // Crouching outlasts the release at 0.15 s, so one press is enough. Its steps still count as
    // plays, at volume 0.
    const Case cases[] = {
        {"walking, 2.5 away", kAgainstThePost, "", 0.4f, false},
        {"running, 2.5 away", kAgainstThePost, "0.1 press Fire3\n", 1.0f, true},
        {"walking, close behind", kBehindTheGuard, "", 0.4f, true},
        {"crouching, close behind", kBehindTheGuard, "0.1 press Jump\n0.15 release Jump\n", 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsScenario range(std::string(c.gait) + "0.2 axis Vertical 1\n");
        ASSERT_TRUE(range.game().loaded());
        range.PlacePlayer(c.start);
        range.game().RunUntil(1.8);
        std::vector<const AudioPlayRecord*> steps = StepPlays(range);
        // Walking from 0.2 s to 1.8 s leaves room for three half-second intervals. The check also
        // keeps back() off an empty list.
        ASSERT_GE(steps.size(), 3u);
        EXPECT_FLOAT_EQ(steps.back()->volume, c.volume);
        // Any state other than patrol counts as alerted.
        EXPECT_EQ(range.guard().state() != guard::CharStates::patrol, c.alerted);
    }
}

TEST(FootstepsTest, TheSurfaceUnderfootPicksTheClipsAndStandingStillIsSilent) {
    struct Case {
        const char* name;
        Vec3 start;
        const char* script;
        const char* clips;  // "" for no step at all
    };
    const Case cases[] = {
        {"dirt, listed second", kOnDirt, "0.2 axis Vertical 1\n", "audio/FootstepDirt"},
        {"wood, listed first", kAgainstThePost, "0.2 axis Vertical 1\n", "audio/FootstepWood"},
        {"a floor with no material", kOnTheRug, "0.2 axis Vertical 1\n", "audio/FootstepWood"},
        {"standing still", kOnDirt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsScenario range(c.script);
        ASSERT_TRUE(range.game().loaded());
        range.PlacePlayer(c.start);
        range.game().RunUntil(1.6);
        std::vector<const AudioPlayRecord*> steps = StepPlays(range);
        // The silent case must leave neither a play nor a noise, and it ends here because the
        // minimum count below would fail it.
        if (*c.clips == '\0') {
            EXPECT_TRUE(steps.empty());
            EXPECT_TRUE(range.steps().recentNoises().empty());
            continue;
        }
        ASSERT_GE(steps.size(), 2u);
        // With position 0, rfind can match only at the start of the name, which makes it a prefix
        // test.
        for (const AudioPlayRecord* step : steps) EXPECT_EQ(step->clip.rfind(c.clips, 0), 0u) << step->clip;
    }
}

TEST(FootstepsTest, TheTestLevelsOpenFloorSoundsAsDirt) {
    auto range = PlayerScenario::OnTestRange("0.2 axis Vertical 1\n");
    ASSERT_TRUE(range->loaded());
    range->RunUntil(1.6);
    int dirt = 0;
    for (const AudioPlayRecord& play : range->runtime().GetSystem<AudioSystem>().plays())
        dirt += play.clip.rfind("audio/FootstepDirt", 0) == 0;
    EXPECT_GE(dirt, 2);
}

TEST(FootstepsTest, StepsComeEveryHalfSecondOfGameTimeSoSlowMotionStretchesThem) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        ActionsScenario range("0.2 axis Vertical 1\n");
        ASSERT_TRUE(range.game().loaded());
        range.PlacePlayer(kOnDirt);
        Time::SetTimeScale(scale);
        range.game().RunUntil(4.0);
        std::vector<const AudioPlayRecord*> steps = StepPlays(range);
        ASSERT_GE(steps.size(), 3u);
        // At scale 1 the gap is 0.5 s of unscaled time, at scale 0.5 it is 1 s. The tolerance of
        // 0.04 s is a little more than one frame at 31 frames a second.
        for (size_t i = 1; i < steps.size(); ++i)
            EXPECT_NEAR(steps[i]->unscaledTime - steps[i - 1]->unscaledTime, 0.5 / scale, 0.04);
        // The scale is set on Time and not on the range, so the test puts it back itself.
        Time::SetTimeScale(1.0f);
    }
}

TEST(FootstepsTest, ASurfaceWithoutClipsIsSilentAndReportedOnce) {
    ActionsScenario range("0.2 axis Vertical 1\n");
    ASSERT_TRUE(range.game().loaded());
    range.PlacePlayer(kOnDirt);
    // The list has an entry, but the entry is null.
    range.steps().footstepsDirt = {nullptr};
    range.game().RunUntil(2.5);
    EXPECT_TRUE(StepPlays(range).empty());
    int reports = 0;
    // Several steps fall due in 2.3 s of walking, so a count of one shows that the report is not
    // repeated at each step.
    for (const auto& line : range.log.lines) reports += line.text.find("footstepsDirt holds no clip") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // The noise does not depend on the sound.
    EXPECT_FALSE(range.steps().recentNoises().empty());
}

TEST(FootstepsTest, AFootTriggerSoundsOnItsOwnSourceEachTimeItTouchesDownAgain) {
    ActionsScenario range("0.3 axis Vertical 1\n");
    ASSERT_TRUE(range.game().loaded());
    range.PlacePlayer(kOnDirt);
    range.game().Frames(1);
    Transform* foot = range.player().anim->GetBoneTransform(HumanBodyBones::LeftFoot);
    ASSERT_TRUE(foot);
    range.steps().AddFootStepTrigger(*foot, "LeftFootStep");
    Transform* trigger = foot->Find("LeftFootStep");
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->gameObject().layer(), GameLayers::kController);
    range.game().RunUntil(2.5);
    int footPlays = 0;
    for (const AudioPlayRecord& play : range.plays()) {
        // The ordinary steps are recorded too, so the object's path singles out the plays of this
        // trigger.
        if (play.object != trigger->gameObject().PathInScene()) continue;
        ++footPlays;
        // The foot does not look at the surface: dirt underfoot still sounds as wood.
        EXPECT_EQ(play.clip.rfind("audio/FootstepWood", 0), 0u) << play.clip;
    }
    // About 68 frames pass between 0.3 s and 2.5 s, so a sound in each frame of contact would go
    // far beyond the upper bound.
    EXPECT_GE(footPlays, 2);
    EXPECT_LE(footPlays, 4) << "once per touch-down, not per frame";
}

}  // namespace
}  // namespace hb::test
