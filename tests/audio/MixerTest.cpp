/*
 * Tests the audio mixer from three sides: snapshot transitions that advance as a Runtime is run,
 * parameters pinned by SetFloat, and mixer groups that audio sources name in scene files. Volumes
 * are in decibels and are read back through exposed parameters, while gain() gives the linear
 * factor a group ends up with. Mixers come either from inline JSON through AudioMixerReader, which
 * throws DataError on bad input, or from Mixer.json through the runtime's assets, which hand back
 * an error string. A timed transition moves only while the runtime runs, so the order of
 * TransitionTo, RunFor and the readings matters.
 */
#include "engine/audio.h"
#include "engine/audio/AudioMixerReader.h"
#include "engine/data/ReadContext.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/Runtime.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <ostream>

namespace hb::test {
namespace {

// Relative asset names such as "Mixer.json" and "Tone.wav" are looked up under the audio fixture
// directory because of this root.
Runtime::Options FixtureOptions() {
    Runtime::Options options;
    options.assetsRoot = Fixture("audio");
    return options;
}

// A failed lookup is recorded with the parameter's name and the test goes on, so the result can be
// used directly inside another expectation.
float Parameter(const AudioMixer& mixer, const std::string& name) {
    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
    return value;
}

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is recorded with
// its error text and the null pointer is still returned.
std::shared_ptr<AudioMixer> FixtureMixer(Runtime& runtime) {
    std::string error;
    std::shared_ptr<AudioMixer> mixer = runtime.assets().Load<AudioMixer>("Mixer.json", error);
    EXPECT_TRUE(mixer) << error;
    return mixer;
}

// The context's name becomes the prefix of the reader's messages, which is why the expected errors
// below start with "Test.json". A document the reader rejects leaves here as a DataError, while
// malformed JSON would throw the parser's own exception first.
std::shared_ptr<AudioMixer> MixerFrom(const std::string& text) {
    ReadContext context("Test.json", nullptr);
    return AudioMixerReader::Read(nlohmann::json::parse(text), context);
}

// Each case plays the same half-second transition, whose halfway point is 0.25 s of the mixer's
// own time. In Normal mode that takes 0.25 / timeScale real seconds, so 0.5 s at a scale of 0.5;
// in UnscaledTime mode it stays 0.25 s.
struct TransitionCase {
    const char* name;
    // Pasted into the JSON text as it stands, so it must be a spelling that the reader accepts.
    const char* updateMode;
    float timeScale;
    float secondsToHalfway;  // of real time
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes instead of its name.
inline void PrintTo(const TransitionCase& testCase, std::ostream* out) { *out << testCase.name; }

class SnapshotTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(SnapshotTransitionTest, ATransitionOfHalfASecondMovesTheParametersOverThatTime) {
    const TransitionCase& transition = GetParam();
    Runtime runtime(FixtureOptions());
    std::shared_ptr<AudioMixer> mixer = MixerFrom(R"({"type": "AudioMixer", "updateMode": ")" +
                                                  std::string(transition.updateMode) + R"(",
        "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"}],
        "exposedParameters": {"musicVol": "Music", "sfxVol": "SFX"},
        "snapshots": [{"name": "Loud"}, {"name": "Quiet", "volumes": {"Music": -20, "SFX": -40}}]})");
    Time::SetTimeScale(transition.timeScale);
    // Time that passes before the transition begins must not count toward it. Loud is the first
    // snapshot and lists no volumes, so the groups rest at 0 dB meanwhile.
    runtime.RunFor(0.3);
    EXPECT_EQ(Parameter(*mixer, "sfxVol"), 0.0f);

    mixer->FindSnapshot("Quiet")->TransitionTo(0.5f);
    // Starting a transition with a duration does not move the value until the runtime advances.
    EXPECT_FLOAT_EQ(Parameter(*mixer, "sfxVol"), 0.0f);
    runtime.RunFor(transition.secondsToHalfway);
    // The path is linear in decibels: halfway from 0 to -20 is -10, and halfway from 0 to -40 is
    // -20.
    EXPECT_NEAR(Parameter(*mixer, "musicVol"), -10.0f, 0.01f);
    EXPECT_NEAR(Parameter(*mixer, "sfxVol"), -20.0f, 0.01f);
    runtime.RunFor(transition.secondsToHalfway);
    EXPECT_FLOAT_EQ(Parameter(*mixer, "musicVol"), -20.0f);
    EXPECT_FLOAT_EQ(Parameter(*mixer, "sfxVol"), -40.0f);
    // A finished transition must hold its end value and not run on past it.
    runtime.RunFor(1.0);
    EXPECT_FLOAT_EQ(Parameter(*mixer, "sfxVol"), -40.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapshotTransitionTest,
                         ::testing::Values(TransitionCase{"ScaledTime", "Normal", 1.0f, 0.25f},
                                           TransitionCase{"ScaledTimeInSlowMotion", "Normal", 0.5f, 0.5f},
                                           TransitionCase{"UnscaledTimeInSlowMotion", "UnscaledTime", 0.5f, 0.25f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MixerTest, ANewTransitionStartsFromWhereTheLastHadGot) {
    Runtime runtime(FixtureOptions());
    std::shared_ptr<AudioMixer> mixer = FixtureMixer(runtime);
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    runtime.RunFor(0.5);
    // Music is at -10 dB here, halfway from 0 to -20. The new transition must take that as its
    // start, so the value does not jump, and half of its one second later it is halfway from -10
    // to 0, at -5.
    mixer->FindSnapshot("Loud")->TransitionTo(1.0f);
    EXPECT_NEAR(Parameter(*mixer, "musicVol"), -10.0f, 0.01f);
    runtime.RunFor(0.5);
    EXPECT_NEAR(Parameter(*mixer, "musicVol"), -5.0f, 0.01f);
}

TEST(MixerTest, ASetParameterIsPinnedAgainstSnapshotsUntilCleared) {
    // Declared before the runtime and so destroyed after it, which keeps the sink in place for the
    // runtime's whole life.
    CapturingLogSink log;
    Runtime runtime(FixtureOptions());
    std::shared_ptr<AudioMixer> mixer = FixtureMixer(runtime);
    std::shared_ptr<AudioMixerGroup> sfx = mixer->FindGroup("SFX");

    EXPECT_TRUE(mixer->SetFloat("sfxVol", -6.0f));
    // A duration of zero applies the snapshot at once, with no frame run. Music goes to -20 dB
    // while the pinned sfxVol keeps its -6.
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Parameter(*mixer, "sfxVol"), -6.0f);
    EXPECT_FLOAT_EQ(Parameter(*mixer, "musicVol"), -20.0f);
    // Decibels become a linear factor as 10^(dB / 20): 10^(-6 / 20) is about 0.501.
    EXPECT_NEAR(sfx->gain(), 0.501f, 0.001f);

    EXPECT_TRUE(mixer->SetFloat("masterVol", -6.0f));
    // Decibels add up along the chain: -6 and -6 make -12 dB, or 0.501 * 0.501 = 0.251.
    EXPECT_NEAR(sfx->gain(), 0.251f, 0.001f);  // groups above scale those below
    EXPECT_TRUE(mixer->ClearFloat("masterVol"));

    // Values below -80 dB are clamped to -80, and that floor counts as full silence: the gain is
    // exactly 0, not the 0.0001 the formula would give.
    EXPECT_TRUE(mixer->SetFloat("sfxVol", -200.0f));
    EXPECT_FLOAT_EQ(Parameter(*mixer, "sfxVol"), -80.0f);
    EXPECT_EQ(sfx->gain(), 0.0f);

    // Clearing the pin gives the parameter back to the snapshot chosen while it was pinned, so it
    // reads Quiet's -40 and not the value from before SetFloat.
    EXPECT_TRUE(mixer->ClearFloat("sfxVol"));
    EXPECT_FLOAT_EQ(Parameter(*mixer, "sfxVol"), -40.0f);

    EXPECT_FALSE(mixer->SetFloat("voiceVol", 0.0f));
    EXPECT_TRUE(log.ContainsError("Audio mixer \"Mixer.json\": SetFloat of unknown exposed parameter \"voiceVol\""));
}

struct BadMixerCase {
    const char* name;
    const char* document;
    // The whole message is compared, so a change of wording in the reader needs a change here too.
    const char* error;
};

inline void PrintTo(const BadMixerCase& testCase, std::ostream* out) { *out << testCase.name; }

class BadMixerTest : public ::testing::TestWithParam<BadMixerCase> {};

TEST_P(BadMixerTest, AMixerFileThatDoesNotFitNamesThePlace) {
    try {
        MixerFrom(GetParam().document);
        // Reached only if the reader accepts the document. An exception of another type is not
        // caught below, and GoogleTest reports it as a failure.
        FAIL() << "read without error";
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().error);
    }
}

// The part after the file name is the path to the offending value, with list positions counted
// from zero; a missing field is reported at the object that lacks it. Groups are checked in file
// order, so a parent must stand earlier in the list than its children.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMixerTest,
    ::testing::Values(
        BadMixerCase{"NoGroups", R"({"type": "AudioMixer"})", "Test.json: /: missing \"groups\""},
        BadMixerCase{"UnknownField", R"({"type": "AudioMixer", "groups": [{"name": "M"}], "busses": []})",
                     "Test.json: /busses: unknown field \"busses\" of AudioMixer"},
        BadMixerCase{"RootWithParent", R"({"type": "AudioMixer", "groups": [{"name": "M", "parent": "X"}]})",
                     "Test.json: /groups/0: the first group is the root and has no parent"},
        BadMixerCase{"UnknownParent", R"({"type": "AudioMixer", "groups": [{"name": "M"}, {"name": "A", "parent": "B"}]})",
                     "Test.json: /groups/1: parent \"B\" is not a group listed before this one"},
        BadMixerCase{"TwoGroupsOfOneName", R"({"type": "AudioMixer", "groups": [{"name": "M"}, {"name": "M", "parent": "M"}]})",
                     "Test.json: /groups/1: a second group named \"M\""},
        BadMixerCase{"ExposedUnknownGroup",
                     R"({"type": "AudioMixer", "groups": [{"name": "M"}], "exposedParameters": {"sfxVol": "SFX"}})",
                     "Test.json: /exposedParameters/sfxVol: no group named \"SFX\""},
        BadMixerCase{"SnapshotVolumeNotANumber",
                     R"({"type": "AudioMixer", "groups": [{"name": "M"}], "snapshots": [{"name": "S", "volumes": {"M": "loud"}}]})",
                     "Test.json: /snapshots/0/volumes/M: expected a number, got a string"},
        BadMixerCase{"BadUpdateMode", R"({"type": "AudioMixer", "updateMode": "Fast", "groups": [{"name": "M"}]})",
                     "Test.json: /updateMode: expected one of Normal, UnscaledTime, got a string"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Wraps the fields of one source in a scene with a single object, which puts the component at
// /objects/0/components/0 in error paths. The braces around the object and around the component
// make each a list of one.
nlohmann::json SceneWithSource(const nlohmann::json& source) {
    nlohmann::json component = source;
    component["type"] = "AudioSource";
    return {{"objects", {{{"name", "Speaker"}, {"components", {component}}}}}};
}

TEST(MixerTest, GroupReferencesInScenesAreCheckedWrittenBackAndCopied) {
    Runtime runtime(FixtureOptions());
    SceneLoader::Result bad =
        SceneLoader::Build(SceneWithSource({{"outputAudioMixerGroup", "Mixer.json#Voices"}}), "Inline.json", runtime.assets());
    // An unknown group fails the whole build: there is no scene, just the error.
    EXPECT_FALSE(bad.scene);
    EXPECT_EQ(bad.error, "Inline.json: /objects/0/components/0/outputAudioMixerGroup: mixer \"Mixer.json\" has no group \"Voices\"");
    SceneLoader::Result noPart =
        SceneLoader::Build(SceneWithSource({{"outputAudioMixerGroup", "Mixer.json"}}), "Inline.json", runtime.assets());
    EXPECT_NE(noPart.error.find("expected \"<mixer file>#<group name>\""), std::string::npos) << noPart.error;

    SceneLoader::Result good = SceneLoader::Build(
        SceneWithSource({{"clip", "Tone.wav"}, {"outputAudioMixerGroup", "Mixer.json#SFX"}, {"volume", 0.5}}),
        "Inline.json", runtime.assets());
    ASSERT_TRUE(good.scene) << good.error;
    nlohmann::json written = SceneLoader::Write(*good.scene)["objects"][0]["components"][0];
    EXPECT_EQ(written["clip"], "Tone.wav");
    EXPECT_EQ(written["outputAudioMixerGroup"], "Mixer.json#SFX");

    GameObject& copy = good.scene->Instantiate(*good.scene->Find("Speaker"));
    auto* copied = copy.GetComponent<AudioSource>();
    // This compares pointers, so it holds only if loading Mixer.json again yields the same mixer
    // object that the scene's source refers to.
    EXPECT_EQ(copied->outputAudioMixerGroup, FixtureMixer(runtime)->FindGroup("SFX"));
    // The clip's name drops the extension, whereas the reference written back above keeps it.
    EXPECT_EQ(copied->clip->name(), "Tone");
}

}  // namespace
}  // namespace hb::test
