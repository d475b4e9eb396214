// Music written as notes and played by the synthesiser when it loads: what a score sounds like,
// the shipped scores, and the faults a score file can have.
#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicScore.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/data/ReadContext.h"
#include "engine/log/CapturingLogSink.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

namespace hb::test {
namespace {

// Reads a score from JSON text as though it came from audio/Test.json: the clip takes its name
// "Test" from that path, and error messages begin with it. The text must be well-formed JSON,
// because a syntax error throws the parser's own exception and not a DataError.
std::shared_ptr<AudioClip> ScoreFrom(const std::string& text) {
    ReadContext context("audio/Test.json", nullptr);
    return MusicScore::Read(nlohmann::json::parse(text), context);
}

// Root-mean-square level of the samples from `from` to `to` seconds, full scale 1.
double Level(const AudioClip& clip, double from, double to) {
    // Seconds times frequency is used directly as a sample index, which holds for one channel; the
    // scores here give mono clips.
    auto first = static_cast<size_t>(from * clip.frequency());
    auto last = std::min(static_cast<size_t>(to * clip.frequency()), clip.samples().size());
    double sum = 0.0;
    for (size_t i = first; i < last; ++i) sum += std::pow(clip.samples()[i] / 32768.0, 2);
    // An empty span, or one that begins past the clip's end, counts as silent and avoids a
    // division by zero.
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

// The pitch of a steady tone from how often it crosses zero.
double Frequency(const AudioClip& clip, double from, double to) {
    // The span must lie inside the clip and hold only the tone being measured, since other sounds
    // or silence would change the number of crossings.
    auto first = static_cast<size_t>(from * clip.frequency());
    auto last = static_cast<size_t>(to * clip.frequency());
    int crossings = 0;
    for (size_t i = first + 1; i < last; ++i)
        if ((clip.samples()[i - 1] < 0) != (clip.samples()[i] < 0)) ++crossings;
    // A cycle crosses zero twice: 440 Hz over 0.4 s gives 352 crossings, and 352 / 2 / 0.4 = 440.
    // One crossing more or less at the edges shifts that result by 1.25 Hz, so the callers allow a
    // tolerance.
    return crossings / 2.0 / (to - from);
}

int16_t Peak(const AudioClip& clip) {
    int16_t peak = 0;
    for (int16_t sample : clip.samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(sample)));
    return peak;
}

TEST(MusicScoreTest, NotesSoundAtTheirBeatsForTheirLengthsAtTheirPitchAndTheLoopIsNormalised) {
    // Two seconds at 120 beats a minute: a sine A4 on beat 1 for a beat, then silence.
    std::shared_ptr<AudioClip> clip = ScoreFrom(R"({"type": "MusicScore", "tempo": 120, "beats": 4, "peak": 0.5,
        "parts": [{"wave": "Sine", "notes": [[1, 1, "A4"]]}]})");
    EXPECT_EQ(clip->name(), "Test");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_EQ(clip->samples().size(), clip->frames()) << "the notes, played when first asked for, fill the loop";
    // At 120 beats a minute a beat lasts 0.5 s, so the note sounds from 0.5 s to 1.0 s. The three
    // spans stop just short of those edges, leaving the note's onset and end out of the levels.
    EXPECT_LT(Level(*clip, 0.0, 0.49), 0.001);
    EXPECT_GT(Level(*clip, 0.52, 0.98), 0.3);
    EXPECT_LT(Level(*clip, 1.01, 2.0), 0.001);
    EXPECT_NEAR(Frequency(*clip, 0.55, 0.95), 440.0, 5.0);
    // The sine is scaled up or down until its highest sample is at "peak", here 0.5 * 32767 =
    // 16383.5; the margin of 2 allows for rounding and for samples that miss the very top of the
    // wave.
    EXPECT_NEAR(Peak(*clip), 0.5 * 32767, 2);
}

struct PitchCase {
    const char* pitch;
    // Equal temperament from A4 = 440: C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.63. A#4
    // and Bb4 are two spellings of one pitch.
    double hertz;
};

inline void PrintTo(const PitchCase& testCase, std::ostream* out) { *out << testCase.pitch; }

class ScorePitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(ScorePitchTest, ANoteNameOrAFrequencySoundsAtItsPitch) {
    // dump() writes the pitch with its JSON quotes, so it lands in the note as a string. The loop
    // is one beat of one second, filled by the note.
    std::shared_ptr<AudioClip> clip = ScoreFrom(R"({"type": "MusicScore", "tempo": 60, "beats": 1,
        "parts": [{"wave": "Sine", "notes": [[0, 1, )" + nlohmann::json(GetParam().pitch).dump() + "]]}]}");
    // One percent is well under a semitone, about 6 percent, so a neighbouring note fails. It
    // still leaves room for a miscounted crossing at E2, which is 0.56 Hz over 0.9 s against 0.82
    // Hz allowed.
    EXPECT_NEAR(Frequency(*clip, 0.05, 0.95), GetParam().hertz, GetParam().hertz * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScorePitchTest,
                         ::testing::Values(PitchCase{"A4", 440.0}, PitchCase{"C4", 261.63}, PitchCase{"A#4", 466.16},
                                           PitchCase{"Bb4", 466.16}, PitchCase{"E2", 82.41}, PitchCase{"G#5", 830.61}));

TEST(MusicScoreTest, ARepeatedPartFillsTheLoopAndWhatRingsPastTheEndComesRoundIntoTheStart) {
    // A click every beat, and a long note that starts on the last beat and rings on for three.
    std::shared_ptr<AudioClip> clip = ScoreFrom(R"({"type": "MusicScore", "tempo": 60, "beats": 4,
        "parts": [{"noise": {"lowpassHz": 8000, "seed": 4}, "decay": 0.01, "every": 1, "notes": [[0, 0.05]]},
                  {"wave": "Sine", "amplitude": 0.05, "notes": [[3, 3, 220]]}]})");
    // The ringing note must not lengthen the clip: it runs from beat 3 to beat 6 in a loop of 4,
    // so its last two beats are mixed into 0 to 2 s.
    ASSERT_FLOAT_EQ(clip->length(), 4.0f);
    for (double beat : {0.0, 1.0, 2.0})
        EXPECT_GT(Level(*clip, beat, beat + 0.02), 2 * Level(*clip, beat + 0.5, beat + 0.9)) << "a click on beat " << beat;
    // Starts 0.3 s after the click on beat 1, once that has died away, because the noise would add
    // zero crossings of its own.
    EXPECT_NEAR(Frequency(*clip, 1.3, 1.9), 220.0, 3.0) << "the note's last two beats sound over the loop's start";
    EXPECT_LT(Level(*clip, 2.3, 2.9), 0.002) << "and stop where the note ends";
}

TEST(MusicScoreTest, TheShippedScoresLoadAsClipsAndEachHousesLayersLastAlike) {
    CapturingLogSink log;
    AssetDatabase assets(HB_SOURCE_ASSETS_DIR);
    auto load = [&](const std::string& name) {
        std::string error;
        std::shared_ptr<AudioClip> clip = assets.Load<AudioClip>("audio/" + name + ".json", error);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda returns the
        // clip. A failed load therefore comes back as null, and callers must check it before use.
        EXPECT_TRUE(clip) << error;
        return clip;
    };
    std::shared_ptr<AudioClip> menu = load("MenuTheme");
    ASSERT_TRUE(menu);
    EXPECT_GT(menu->length(), 10.0f);
    for (const char* house : {"House01", "House02", "House03"}) {
        SCOPED_TRACE(house);
        std::shared_ptr<AudioClip> calm = load(std::string(house) + "Calm");
        std::shared_ptr<AudioClip> chase = load(std::string(house) + "Chase");
        ASSERT_TRUE(calm && chase);
        // Compared in frames because the layers repeat independently: a difference of a single
        // frame would grow with each pass and pull them out of step.
        EXPECT_EQ(calm->frames(), chase->frames()) << "the two layers loop together";
        EXPECT_GT(calm->length(), 10.0f);
        EXPECT_LT(Level(*calm, 0.0, calm->length()), Level(*chase, 0.0, chase->length())) << "the calm layer is the quiet one";
        EXPECT_GT(Level(*calm, 0.0, calm->length()), 0.01) << "but not silent";
    }
    EXPECT_TRUE(log.lines.empty());
}

struct BadScoreCase {
    const char* name;
    const char* document;
    // The whole message, compared exactly: the file, the JSON pointer to the faulty place with
    // indices from 0, and the reason. Rewording an error in the reader means changing it here too.
    const char* error;
};

inline void PrintTo(const BadScoreCase& testCase, std::ostream* out) { *out << testCase.name; }

class BadScoreTest : public ::testing::TestWithParam<BadScoreCase> {};

TEST_P(BadScoreTest, AScoreThatDoesNotFitNamesThePlace) {
    try {
        ScoreFrom(GetParam().document);
        // Reached when the score is read without complaint. An exception of another type isn't
        // caught below, and GoogleTest reports it as a failure.
        FAIL() << "read without error";
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().error);
    }
}

// Numbers behind the limits: 40 beats at 20 a minute last 120 s, over the 60 s allowed; one note
// every 0.001 beats over 40 beats makes 40000, over 20000; a 40 s note repeated on 40 beats sounds
// for 1600 s, over 600. The case names contain spaces, which test names can't, so no name
// generator is passed and the cases are numbered.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScoreTest,
    ::testing::Values(
        BadScoreCase{"no tempo", R"({"type": "MusicScore", "beats": 4, "parts": []})",
                     "audio/Test.json: /: missing \"tempo\""},
        BadScoreCase{"a loop too long", R"({"type": "MusicScore", "tempo": 20, "beats": 40, "parts": []})",
                     "audio/Test.json: /: the loop lasts 120.0 s; a score may last at most 60 s"},
        BadScoreCase{"an unknown field", R"({"type": "MusicScore", "tempo": 60, "beats": 4, "swing": 1, "parts": []})",
                     "audio/Test.json: /swing: unknown field \"swing\" of MusicScore"},
        BadScoreCase{"a part with neither wave nor noise",
                     R"({"type": "MusicScore", "tempo": 60, "beats": 4, "parts": [{"notes": []}]})",
                     "audio/Test.json: /parts/0: a part is either a \"wave\" or a \"noise\""},
        BadScoreCase{"an unknown wave",
                     R"({"type": "MusicScore", "tempo": 60, "beats": 4, "parts": [{"wave": "Pulse", "notes": []}]})",
                     "audio/Test.json: /parts/0/wave: expected \"Sine\", \"Square\" or \"Saw\", got \"Pulse\""},
        BadScoreCase{"a note name that is none",
                     R"({"type": "MusicScore", "tempo": 60, "beats": 4,
                         "parts": [{"wave": "Sine", "notes": [[0, 1, "A4"], [1, 1, "H2"]]}]})",
                     "audio/Test.json: /parts/0/notes/1: expected a note name (\"A4\", \"C#3\", \"Bb2\") or hertz "
                     "from 20 to 10000, got \"H2\""},
        BadScoreCase{"a note past the loop",
                     R"({"type": "MusicScore", "tempo": 60, "beats": 4, "parts": [{"wave": "Sine", "notes": [[5, 1, "A4"]]}]})",
                     "audio/Test.json: /parts/0/notes/0: expected a number from 0 to 4, got 5"},
        BadScoreCase{"a noise note with a pitch",
                     R"({"type": "MusicScore", "tempo": 60, "beats": 4, "parts": [{"noise": {}, "notes": [[0, 1, "A4"]]}]})",
                     "audio/Test.json: /parts/0/notes/0: expected [start, length], got [0,1,\"A4\"]"},
        BadScoreCase{"too many notes for the synthesiser",
                     R"({"type": "MusicScore", "tempo": 60, "beats": 40,
                         "parts": [{"noise": {}, "every": 0.001, "notes": [[0, 0.01]]}]})",
                     "audio/Test.json: /parts/0/notes/0: the score plays more than 20000 notes, repeats counted"},
        BadScoreCase{"notes that sound too long in all",
                     R"({"type": "MusicScore", "tempo": 60, "beats": 40,
                         "parts": [{"wave": "Sine", "every": 1, "notes": [[0, 40, "A4"]]}]})",
                     "audio/Test.json: /parts/0/notes/0: the score's notes sound for more than 600 s in all, "
                     "repeats counted"},
        BadScoreCase{"a loud part",
                     R"({"type": "MusicScore", "tempo": 60, "beats": 4, "parts": [{"wave": "Saw", "amplitude": 2, "notes": []}]})",
                     "audio/Test.json: /parts/0/amplitude: expected a number from 0 to 1, got 2"}));

}  // namespace
}  // namespace hb::test
