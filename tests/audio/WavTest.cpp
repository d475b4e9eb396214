/*
 * Follows WAV sound from raw bytes to a running scene. The decode cases build whole files in
 * memory, so each expected sample can be checked against the bytes beside it, while the bad-file
 * cases load fixtures from disk and compare the full error text. A scene with unreadable clips
 * then shows the same messages reaching the log while its good clip plays. Last, the shipped
 * sounds and mixer are loaded from the source assets.
 */
#include "engine/audio.h"
#include "engine/audio/WavReader.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/time/Runtime.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <filesystem>

namespace hb::test {
namespace {

// The bytes of a WAV file: a RIFF header, a "fmt " chunk, any extra chunks, then "data".
std::string WavBytes(uint16_t tag, uint16_t channels, uint16_t bits, const std::string& data,
                     const std::string& extraChunks = "") {
    // Writes the low `bytes` bytes of `value`, lowest first, as RIFF wants: 8000 (0x1F40) in 4
    // bytes becomes 40 1F 00 00.
    auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string format = "fmt ";
    put(format, 16, 4);
    put(format, tag, 2);
    put(format, channels, 2);
    put(format, 8000, 4);
    put(format, 8000u * channels * bits / 8, 4);
    put(format, static_cast<uint32_t>(channels * bits / 8), 2);
    put(format, bits, 2);
    // The extra chunks land ahead of "fmt ", so the reader has to step over them before it knows
    // the sample format.
    std::string body = "WAVE" + extraChunks + format + "data";
    put(body, static_cast<uint32_t>(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    // The RIFF size counts what follows the size field itself, "WAVE" included, so the body must
    // be complete by now.
    put(file, static_cast<uint32_t>(body.size()), 4);
    return file + body;
}

// Copies each float's bytes in the machine's own order, which is the file's order on a
// little-endian machine.
std::string FloatBytes(std::initializer_list<float> values) {
    std::string bytes;
    for (float value : values) {
        char raw[4];
        std::memcpy(raw, &value, 4);
        bytes.append(raw, 4);
    }
    return bytes;
}

// `bytes` is a whole WAV file; `samples` is interleaved, so a stereo frame takes two entries, left
// first.
struct DecodeCase {
    const char* name;
    std::string bytes;
    int channels;
    std::vector<int16_t> samples;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase; failures then show the case's name.
inline void PrintTo(const DecodeCase& testCase, std::ostream* out) { *out << testCase.name; }

class WavDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(WavDecodeTest, SampleFormatsBecomeSixteenBitSamples) {
    std::string error;
    std::optional<WavReader::Sound> sound = WavReader::Decode(GetParam().bytes, error);
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->channels, GetParam().channels);
    EXPECT_EQ(sound->frequency, 8000);
    EXPECT_EQ(sound->samples, GetParam().samples);
}

// 8-bit samples are unsigned around 128: 0xFF gives (255 - 128) * 256 = 32512. 24-bit ones keep
// their top 16 bits, so 0x7FFFFF gives 32767. Floats scale by 32767: 0.5 gives 16383.5, rounded to
// 16384, and -2.0 is clamped to -1.0, hence -32767. The byte strings hold zeros, so their lengths
// are passed explicitly; without them they would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecodeTest,
    ::testing::Values(
        DecodeCase{"Pcm8", WavBytes(1, 1, 8, std::string("\x00\x80\xff", 3)), 1, {-32768, 0, 32512}},
        DecodeCase{"Pcm16Stereo", WavBytes(1, 2, 16, std::string("\x01\x00\xff\xff", 4)), 2, {1, -1}},
        DecodeCase{"Pcm24", WavBytes(1, 1, 24, std::string("\x00\x00\x80\xff\xff\x7f", 6)), 1, {-32768, 32767}},
        DecodeCase{"Float32", WavBytes(3, 1, 32, FloatBytes({0.5f, -2.0f})), 1, {16384, -32767}},
        // A "LIST" chunk of odd length is padded to an even one before the next chunk.
        DecodeCase{"ExtraOddChunk", WavBytes(1, 1, 16, std::string("\x02\x00", 2), std::string("LIST\x03\0\0\0abc\0", 12)),
                   1, {2}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct BadFileCase {
    const char* file;
    const char* error;  // after "<path>: "
};

inline void PrintTo(const BadFileCase& testCase, std::ostream* out) { *out << testCase.file; }

class BadWavTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadWavTest, AFileThatIsNotAUsableWavNamesTheFileAndTheByte) {
    std::filesystem::path file = Fixture("audio") / GetParam().file;
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(file, error));
    EXPECT_EQ(error, file.string() + ": " + GetParam().error);
}

// Offsets follow the plain layout: 12 bytes of RIFF header, then a "fmt " chunk of 8 + 16 bytes.
// The format tag is thus at byte 20 and the next chunk at byte 36. The stem serves as test name
// because GoogleTest allows no slash or dot there.
INSTANTIATE_TEST_SUITE_P(
    Files, BadWavTest,
    ::testing::Values(
        BadFileCase{"bad/Missing.wav", "file not found"},
        BadFileCase{"bad/Empty.wav", "byte 0: not a RIFF WAVE file"},
        BadFileCase{"bad/NotWave.wav", "byte 0: not a RIFF WAVE file"},
        BadFileCase{"bad/Truncated.wav", "byte 36: chunk \"data\" of 44100 bytes runs past the end of the file (144 bytes)"},
        BadFileCase{"bad/Compressed.wav", "byte 20: unsupported sample format (format tag 2, 4 bits); expected PCM of 8, 16 "
                                          "or 24 bits or 32-bit float"},
        BadFileCase{"bad/NoData.wav", "byte 36: no \"data\" chunk"}),
    [](const auto& testCase) { return std::filesystem::path(testCase.param.file).stem().string(); });

TEST(WavTest, ScenesLoadAndPlayOnWithoutClipsThatCannotBeRead) {
    CapturingLogSink log;
    Runtime::Options options;
    options.assetsRoot = Fixture("audio");
    Runtime runtime(options);
    ASSERT_TRUE(runtime.LoadSceneNow(Fixture("audio/scenes/BadClips.json").string()));
    runtime.RunFor(0.2);

    std::string scene = Fixture("audio/scenes/BadClips.json").string();
    EXPECT_TRUE(log.ContainsError(scene + ": /objects/1/components/0/clip: cannot load audio clip \"Missing.wav\" (" +
                                  Fixture("audio/Missing.wav").string() + ": file not found); going on without it"));
    EXPECT_TRUE(log.ContainsError(scene + ": /objects/2/components/0/clip: cannot load audio clip \"bad/Truncated.wav\" (" +
                                  Fixture("audio/bad/Truncated.wav").string() +
                                  ": byte 36: chunk \"data\" of 44100 bytes runs past the end of the file (144 bytes)); "
                                  "going on without it"));
    EXPECT_FALSE(runtime.scene().Find("Missing")->GetComponent<AudioSource>()->clip);
    EXPECT_TRUE(runtime.scene().Find("Good")->GetComponent<AudioSource>()->isPlaying());
    // Only the good object's clip may be playing; a source left without a clip must not add an
    // entry.
    ASSERT_EQ(AudioSystem::Find()->plays().size(), 1u);
    EXPECT_EQ(AudioSystem::Find()->plays().front().clip, "Tone.wav");
}

TEST(WavTest, TheShippedSoundsAndMixerLoad) {
    AssetDatabase assets(HB_SOURCE_ASSETS_DIR);
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets.Root() / "audio")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        std::shared_ptr<AudioClip> clip = assets.Load<AudioClip>("audio/" + entry.path().filename().string(), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_LE(clip->length(), 1.5f);
        ++clips;
    }
    // Keeps the loop from passing on an empty or half-filled folder, where few or none of its
    // checks would run.
    EXPECT_GE(clips, 12);

    std::string error;
    std::shared_ptr<AudioMixer> mixer = assets.Load<AudioMixer>("audio/GameMixer.json", error);
    ASSERT_TRUE(mixer) << error;
    float value = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("sfxVol", value));
    EXPECT_TRUE(mixer->GetFloat("musicVol", value));
    EXPECT_TRUE(mixer->FindSnapshot("Gameplay"));
    EXPECT_TRUE(mixer->FindGroup("Master"));
}

}  // namespace
}  // namespace hb::test
