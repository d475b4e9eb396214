/*
 * Checks which backend audio ends up with and what it logs about the choice. Two tests run a
 * runtime in process, one headless and one windowed, and the last starts the game as a separate
 * process and reads its output. The null backend makes no sound but keeps playback time, so play
 * states can be checked without a sound card.
 */
#include "engine/audio.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/Runtime.h"
#include "tests/support/HousebreakProcess.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>

namespace hb::test {
namespace {

// The search resumes behind the whole match, so overlaps are not counted: "aaa" holds "aa" once.
// `part` must not be empty, or the search would never move on.
int Occurrences(const std::string& text, std::string_view part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(HeadlessAudioTest, AHeadlessRuntimePlaysSilentlyKeepsTimeAndSaysSoOnce) {
    CapturingLogSink log;
    Runtime::Options options;
    options.assetsRoot = Fixture("audio");
    Runtime runtime(options);
    ASSERT_TRUE(runtime.LoadSceneNow("Mixing"));
    auto* sweep = runtime.scene().Find("Sweep")->GetComponent<AudioSource>();
    sweep->Play();
    runtime.RunFor(0.5);
    EXPECT_TRUE(sweep->isPlaying());
    EXPECT_NEAR(sweep->time(), 0.5f, 0.02f);
    runtime.RunFor(0.6);  // the sweep is one second long
    EXPECT_FALSE(sweep->isPlaying());

    // A second scene load, so that a line logged per scene would be counted twice below.
    ASSERT_TRUE(runtime.LoadSceneNow("Other"));
    runtime.RunFor(0.5);
    EXPECT_TRUE(runtime.scene().Find("Radio")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(AudioSystem::Find()->backend().Name(), "null");
    EXPECT_EQ(log.Count(AudioSystem::kHeadlessLine), 1);
}

// Which of the two a machine gives depends on its sound card; either way the game plays on.
TEST(HeadlessAudioTest, AWindowedRuntimeUsesTheSoundDeviceOrRunsSilentSayingWhyOnce) {
    CapturingLogSink log;
    Runtime::Options options;
    options.assetsRoot = Fixture("audio");
    options.headless = false;
    Runtime runtime(options);
    ASSERT_TRUE(runtime.LoadSceneNow("Other"));
    runtime.RunFor(0.2);
    std::string_view backend = AudioSystem::Find()->backend().Name();
    int fallbacks = 0;
    for (const CapturingLogSink::Line& line : log.lines)
        fallbacks += line.text.starts_with("Audio: no sound device could be opened") ? 1 : 0;
    if (backend == "openal") {
        EXPECT_EQ(fallbacks, 0);
        EXPECT_TRUE(runtime.scene().Find("Radio")->GetComponent<AudioSource>()->isPlaying());
    } else {
        EXPECT_EQ(backend, "null");
        EXPECT_EQ(fallbacks, 1);
    }
    // The headless line belongs to a runtime that was asked to be headless; falling back to the
    // null backend must not log it.
    EXPECT_EQ(log.Count(AudioSystem::kHeadlessLine), 0);
}

TEST(HeadlessAudioTest, TheHeadlessGameLogsTheFallbackOnceAndSummarisesWhatPlayed) {
    ProcessResult run = RunHousebreak("--headless --assets " + Fixture("audio").string() + " --scene Other --seconds 1");
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;

    EXPECT_EQ(Occurrences(output, AudioSystem::kHeadlessLine), 1) << output;
    nlohmann::json summary = ClosingLine(output);
    EXPECT_EQ(summary["audio"]["backend"], "null");
    // Nothing here calls Play: the one play is the radio that starts with the scene.
    EXPECT_EQ(summary["audio"]["plays"], 1);
}

}  // namespace
}  // namespace hb::test
