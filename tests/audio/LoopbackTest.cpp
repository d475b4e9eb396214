/*
 * Plays the fixture scene's sources through a loopback device and judges gain, panning, mixing and
 * voice lifetime by the samples that come out, next to what the sources report. A test usually
 * sets up its sources, calls ListenLevels, which empties the capture, lets one frame pass and then
 * measures each channel, and compares the result with a limit or with a level taken earlier. Tests
 * that compare samples or hold the game back call TakeCapture and Render themselves, and have to
 * empty the capture before the stretch they measure.
 */
#include "tests/audio/AudioTestRuntime.h"

#include <algorithm>
#include <ostream>

namespace hb::test {
namespace {

// The fixture tone is a sine of amplitude 0.5; centred, each channel carries part of it.
constexpr double kAudible = 0.05;
// A gain of -80 dB is 10^(-80/20) = 1e-4. The tone's RMS is at most 0.5 / sqrt(2) = 0.354, so at
// that gain it comes out near 3.5e-5, below this limit.
constexpr double kSilent = 1e-4;

using LoopbackTest = AudioTest;

TEST_F(LoopbackTest, APlayingSourceIsRenderedUntilItStops) {
    AudioSource& effect = Source("Effect");
    // The scene must be quiet before Play, or the level measured afterwards could come from
    // another source.
    EXPECT_LT(ListenLevels().left, kSilent);

    effect.Play();
    EXPECT_TRUE(effect.isPlaying());
    Levels playing = ListenLevels();
    EXPECT_GT(playing.left, kAudible);
    EXPECT_NEAR(playing.left, playing.right, 0.01 * playing.left);

    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_LT(ListenLevels().left, kSilent);
}

TEST_F(LoopbackTest, ListenerVolumeZeroSilencesEverythingOneRestoresItAndItLastsAcrossSceneLoads) {
    Source("Music").Play();
    Source("Effect").Play();
    double full = ListenLevels().left;
    ASSERT_GT(full, kAudible);

    AudioListener::SetVolume(0.0f);
    EXPECT_LT(ListenLevels().left, kSilent);
    AudioListener::SetVolume(1.0f);
    EXPECT_NEAR(ListenLevels().left, full, 0.02 * full);

    AudioListener::SetVolume(0.0f);
    ASSERT_TRUE(runtime.LoadSceneNow("Other"));  // its radio plays as it wakes
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_LT(ListenLevels().left, kSilent);
    // Zero was set before the load, so the radio woke up muted. Hearing it now shows that the
    // silence above came from the volume and not from a radio that never started.
    AudioListener::SetVolume(1.0f);
    EXPECT_GT(ListenLevels().left, kAudible);
}

TEST_F(LoopbackTest, SfxVolAtMinus80SilencesTheEffectsGroupButNotMusic) {
    AudioSource& music = Source("Music");
    AudioSource& effect = Source("Effect");
    music.Play();
    // Measured with the effect not yet playing, then compared at the end with both playing: an
    // effect leaking through the muted group would push that level away from this one.
    double musicAlone = ListenLevels().left;
    music.Stop();

    AudioMixer& mixer = effect.outputAudioMixerGroup->audioMixer();
    ASSERT_TRUE(mixer.SetFloat("sfxVol", -80.0f));
    effect.Play();
    EXPECT_LT(ListenLevels().left, kSilent);
    EXPECT_TRUE(effect.isPlaying());  // silenced, not stopped

    music.Play();
    EXPECT_NEAR(ListenLevels().left, musicAlone, 0.02 * musicAlone);
}

TEST_F(LoopbackTest, ASnapshotTransitionIsHeardAsItMoves) {
    AudioSource& music = Source("Music");
    music.Play();
    double loud = ListenLevels().left;
    std::shared_ptr<AudioMixerSnapshot> quiet = music.outputAudioMixerGroup->audioMixer().FindSnapshot("Quiet");
    quiet->TransitionTo(0.5f);
    runtime.RunFor(0.25);
    // Music goes from 0 to -20 dB: a little past -10 dB (a third of the level) just after halfway.
    double halfway = LevelsOf(Listen(0.02)).left / loud;
    // The limits are -13 dB (0.224) and -9 dB (0.355) around the expected -10 dB (0.316). A fade
    // that was linear in amplitude would stand near (1 + 0.1) / 2 = 0.55 here and fail.
    EXPECT_GT(halfway, std::pow(10.0, -13.0 / 20.0));
    EXPECT_LT(halfway, std::pow(10.0, -9.0 / 20.0));
    // With the 0.25 s already run this goes past the 0.5 s transition, so the level rests at -20
    // dB, a tenth of the loud one.
    runtime.RunFor(0.5);
    EXPECT_NEAR(ListenLevels().left / loud, 0.1, 0.005);
}

struct SpatialCase {
    // Also the suffix of the test's name, so it may hold only letters, digits and underscores, and
    // must be unique among the cases.
    const char* name;
    Vec3 sourcePosition;
    float listenerYaw;
    bool spatial;
    int louderSide;  // +1 right, -1 left, 0 neither
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
inline void PrintTo(const SpatialCase& testCase, std::ostream* out) { *out << testCase.name; }

class SpatialTest : public AudioTest, public ::testing::WithParamInterface<SpatialCase> {};

TEST_P(SpatialTest, SourcesArePannedByWhereTheyStandRelativeToTheListener) {
    const SpatialCase& spatialCase = GetParam();
    runtime.scene().Find("Camera")->transform().SetEulerAngles({0.0f, spatialCase.listenerYaw, 0.0f});
    AudioSource& effect = Source("Effect");
    effect.spatial = spatialCase.spatial;
    effect.transform().SetPosition(spatialCase.sourcePosition);
    effect.Play();
    Levels levels = ListenLevels();
    // Rules out silence first, since two channels at zero would pass the equality check below. The
    // limit is lower than kAudible because a source two units away is attenuated as well as
    // panned.
    ASSERT_GT(std::max(levels.left, levels.right), kAudible / 4);
    if (spatialCase.louderSide > 0) {
        EXPECT_GT(levels.right, 2 * levels.left);
    } else if (spatialCase.louderSide < 0) {
        EXPECT_GT(levels.left, 2 * levels.right);
    } else {
        EXPECT_NEAR(levels.left, levels.right, 0.01 * levels.left);
    }
}

// At yaw 0 the listener's right is +x. At yaw 180 it is -x, so a source at x = 2 is heard on the
// left; at yaw 90 the listener faces +x and its right is -z, so a source at z = -2 is heard on the
// right. The last case repeats the first position with `spatial` off and expects equal channels.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialTest,
    ::testing::Values(SpatialCase{"RightOfTheListener", {2, 0, 0}, 0, true, +1},
                      SpatialCase{"LeftOfTheListener", {-2, 0, 0}, 0, true, -1},
                      SpatialCase{"RightOfTheWorldWithTheListenerTurnedAround", {2, 0, 0}, 180, true, -1},
                      SpatialCase{"BehindTheWorldWithTheListenerFacingRight", {0, 0, -2}, 90, true, +1},
                      SpatialCase{"NotSpatial", {2, 0, 0}, 0, false, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LoopbackTest, FurtherSpatialSourcesAreQuieter) {
    AudioSource& effect = Source("Effect");
    effect.spatial = true;
    // Both positions lie on the z axis, so the direction stays the same and the distance alone
    // changes the level, from 1 to 4 units.
    effect.transform().SetPosition({0, 0, 1});
    effect.Play();
    double near = ListenLevels().left;
    effect.transform().SetPosition({0, 0, 4});
    EXPECT_NEAR(ListenLevels().left / near, 0.25, 0.02);  // minDistance 1: level falls as 1 / distance
}

// The sweep never repeats itself, so equal samples mean equal places in the clip.
TEST_F(LoopbackTest, PlayingAgainRestartsFromTheStart) {
    for (bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "stopped, then played" : "played while playing");
        AudioSource& sweep = Source("Sweep");
        // Emptied right before Play so that `opening` begins where the clip does; the same is done
        // before the second Play, which lets the two captures be compared index by index.
        loopback->TakeCapture();
        sweep.Play();
        runtime.RunFor(0.1);
        std::vector<float> opening = loopback->TakeCapture();
        runtime.RunFor(0.3);
        // 0.1 s and 0.3 s have run, so the sweep is near 0.4 s, far enough from the start for a
        // missing restart to show.
        EXPECT_GT(sweep.time(), 0.35f);
        if (stopFirst) sweep.Stop();
        loopback->TakeCapture();
        sweep.Play();
        EXPECT_LT(sweep.time(), 0.01f);
        runtime.RunFor(0.1);
        std::vector<float> again = loopback->TakeCapture();
        size_t compared = std::min(opening.size(), again.size());
        // With empty or very short captures the loop below would find no difference and the test
        // would pass without comparing anything.
        ASSERT_GT(compared, 2000u);
        float largestDifference = 0.0f;
        for (size_t i = 0; i < compared; ++i) largestDifference = std::max(largestDifference, std::abs(opening[i] - again[i]));
        EXPECT_LT(largestDifference, 1e-3f);
        // Leaves the source stopped, so that the second round begins from the same state as the
        // first.
        sweep.Stop();
    }
}

// Behind, the sound device goes on mixing (no frames run) but the game's voices hold where they
// are; back in front each goes on from there, at the mix and volume it had. The one-second
// sweep does not run out while the game is away.
TEST_F(LoopbackTest, WhileTheGameIsBehindItsSoundHoldsAndComesBackWhereItWas) {
    AudioSystem& audio = *AudioSystem::Get();
    AudioSource& music = Source("Music");
    AudioSource& sweep = Source("Sweep");
    ASSERT_TRUE(music.outputAudioMixerGroup->audioMixer().SetFloat("musicVol", -6.0f));
    AudioListener::SetVolume(0.5f);
    music.Play();
    double musicLevel = ListenLevels().left;
    ASSERT_GT(musicLevel, kAudible);
    sweep.Play();
    runtime.RunFor(0.4);
    float reached = sweep.time();

    audio.SetPaused(true);
    loopback->TakeCapture();
    // Renders well past the 0.6 s the sweep has left, so a voice that had kept running would have
    // ended and failed the isPlaying check below.
    EXPECT_LT(LevelsOf(loopback->Render(2 * LoopbackAudioBackend::kDefaultFrequency)).left, kSilent);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(sweep.isPlaying());
    EXPECT_NEAR(sweep.time(), reached, 0.01f);

    audio.SetPaused(false);
    runtime.RunFor(0.2);
    EXPECT_TRUE(sweep.isPlaying());
    EXPECT_NEAR(sweep.time(), reached + 0.2f, 0.05f);
    // 0.4 + 0.2 + 0.6 = 1.2 s is more than the sweep's one second. It has to be over before the
    // last check, which compares the music alone with `musicLevel`.
    runtime.RunFor(0.6);
    ASSERT_FALSE(sweep.isPlaying());
    float musicVol = 0.0f;
    EXPECT_TRUE(music.outputAudioMixerGroup->audioMixer().GetFloat("musicVol", musicVol));
    EXPECT_FLOAT_EQ(musicVol, -6.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_NEAR(ListenLevels().left, musicLevel, 0.02 * musicLevel);
}

TEST_F(LoopbackTest, AClipThatEndsStopsPlaying) {
    AudioSource& sweep = Source("Sweep");
    sweep.Play();
    // The clip lasts one second: 0.9 s is still inside it and 1.1 s is past its end. A source that
    // has run out also reports voice 0, not just that it is no longer playing.
    runtime.RunFor(0.9);
    EXPECT_TRUE(sweep.isPlaying());
    runtime.RunFor(0.2);
    EXPECT_FALSE(sweep.isPlaying());
    EXPECT_EQ(sweep.voice(), 0u);
}

TEST_F(LoopbackTest, EveryPlayIsRecorded) {
    AudioSystem& audio = *AudioSystem::Get();
    // Moves the clock off zero, so that a record whose time was never filled in can't match the
    // check on `record.time`.
    runtime.RunFor(0.5);
    AudioSource& effect = Source("Effect");
    effect.volume = 0.4f;
    effect.spatial = true;
    effect.transform().SetPosition({1, 2, 3});
    effect.Play();
    Source("Sweep").Play();

    ASSERT_EQ(audio.plays().size(), 2u);
    const AudioPlayRecord& record = audio.plays().front();
    EXPECT_EQ(record.clip, "Tone.wav");
    EXPECT_FLOAT_EQ(record.volume, 0.4f);
    EXPECT_EQ(record.group, "SFX");
    EXPECT_EQ(record.position, Vec3(1, 2, 3));
    EXPECT_TRUE(record.spatial);
    EXPECT_DOUBLE_EQ(record.time, runtime.clock().time);
    EXPECT_EQ(record.object, "Effect");
    EXPECT_EQ(audio.plays().back().clip, "Chirp.wav");
    EXPECT_EQ(audio.plays().back().group, "");

    // Neither a Play without a clip nor a Play on a disabled source adds a record, so the count
    // stays at two; the disabled one logs an error as well.
    effect.clip.reset();
    effect.Play();
    effect.SetEnabled(false);
    Source("Sweep").SetEnabled(false);
    Source("Sweep").Play();
    EXPECT_EQ(audio.plays().size(), 2u);
    EXPECT_TRUE(log.ContainsError("Can not play a disabled audio source (\"Sweep\")"));
}

TEST_F(LoopbackTest, DisablingOrDestroyingASourceStopsIt) {
    AudioSource& music = Source("Music");
    music.Play();
    music.gameObject().SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_LT(ListenLevels().left, kSilent);

    AudioSource& effect = Source("Effect");
    effect.Play();
    // The source goes with its object, so `effect` must not be used after this and the check
    // relies on the output alone. The music is still inactive from above, which leaves the effect
    // as the sound being tested.
    runtime.scene().Destroy(effect.gameObject());
    EXPECT_LT(ListenLevels().left, kSilent);
}

}  // namespace
}  // namespace hb::test
