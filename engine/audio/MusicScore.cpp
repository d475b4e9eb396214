/*
 * Turns a JSON score into a mono clip whose samples are synthesised on first use. MusicScore::Read
 * checks the timing, then ReadPart turns each part into a plan of tones or noise bursts with
 * repeats written out, in seconds. One Budget runs through the parts and limits their total. The
 * clip keeps the plans in a closure, which plays them into a SynthSound when samples are needed.
 * Faults go to context.Fail, which the code relies on not to return, and the open Scope objects
 * tell it where in the document the fault lies.
 */
#include "engine/audio/MusicScore.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthSound.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ReadContext.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace hb {

namespace {

[[maybe_unused]] const bool scoreLoaderRegistered = [] {
    // Registered during static initialisation, so the loader is in place before main runs.
    AssetDatabase::RegisterJsonLoader("MusicScore", [](const Json& document, ReadContext& context, AssetDatabase&) {
        return std::static_pointer_cast<Asset>(MusicScore::Read(document, context));
    });
    return true;
}();

// Limits the notes written in one part; repeats are limited separately by Budget.
constexpr size_t kMaxNotes = 4096;

constexpr std::array<std::string_view, 5> kScoreKeys{"type", "tempo", "beats", "peak", "parts"};
constexpr std::array<std::string_view, 8> kPartKeys{"wave",  "noise",     "amplitude", "attack",
                                                    "decay", "tremoloHz", "every",     "notes"};

constexpr size_t kMaxShownValue = 80;

// The value itself is shown (its start, when it is long): a score is written by hand, note by note.
[[noreturn]] void Refuse(const ReadContext& context, std::string_view what, const Json& value) {
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw and hide the real fault.
    std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > kMaxShownValue) shown = shown.substr(0, kMaxShownValue) + "...";
    context.Fail(fmt::format("expected {}, got {}", what, shown));
}

void RejectUnknownKeys(const Json& object, std::span<const std::string_view> known, const char* what,
                       ReadContext& context) {
    for (const auto& [key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            // A misspelt optional field such as "tremolo" would otherwise be ignored and its
            // default used without a word.
            ReadContext::Scope scope(context, key);
            context.Fail(fmt::format("unknown field \"{}\" of {}", key, what));
        }
}

float ReadNumber(const Json& value, float low, float high, ReadContext& context) {
    // The type is tested first because get<double> throws on a string or an object. The range is
    // checked as a double, before narrowing to float.
    if (!value.is_number() || value.get<double>() < low || value.get<double>() > high)
        Refuse(context, fmt::format("a number from {} to {}", low, high), value);
    return value.get<float>();
}

float ReadField(const Json& object, const char* key, float low, float high, float fallback, ReadContext& context) {
    // Only an absent key gets the fallback; an explicit null goes on to ReadNumber and is refused.
    if (!object.contains(key)) return fallback;
    ReadContext::Scope scope(context, key);
    return ReadNumber(object[key], low, high, context);
}

float RequiredField(const Json& object, const char* key, float low, float high, ReadContext& context) {
    if (!object.contains(key)) context.Fail(fmt::format("missing \"{}\"", key));
    // The key is known to exist here, so the 0 fallback is never used.
    return ReadField(object, key, low, high, 0.0f, context);
}

// "A4" is 440 Hz; sharps and flats one semitone up and down.
std::optional<float> NoteFrequency(std::string_view name) {
    constexpr std::array<int, 7> kSemitones{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[static_cast<size_t>(name[0] - 'A')];
    size_t at = 1;
    // Steps past the accidental, if there is one, leaving `at` on what should be the octave digit.
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    // Exactly one character, 0 to 8, must remain. The length is tested first, so "A#" is turned
    // down without reading past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    // MIDI numbering, where C4 is 60 and A4 is 69. "A4" gives (4 + 1) * 12 + 9 = 69, so 440 Hz;
    // "C#3" gives 4 * 12 + 1 = 49, 20 semitones lower, about 138.6 Hz. "Cb4" gives 59, the same as
    // "B3".
    int midi = (name[at] - '0' + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float ReadPitch(const Json& value, ReadContext& context) {
    if (value.is_number()) return ReadNumber(value, 20.0f, 10000.0f, context);
    if (value.is_string())
        if (std::optional<float> hz = NoteFrequency(value.get<std::string>())) return *hz;
    Refuse(context, "a note name (\"A4\", \"C#3\", \"Bb2\") or hertz from 20 to 10000", value);
}

SynthWave ReadWave(const Json& value, ReadContext& context) {
    // Comparing Json with a string is simply false for other types, so a number here ends in
    // Refuse rather than an exception from a conversion.
    if (value == "Sine") return SynthWave::Sine;
    if (value == "Square") return SynthWave::Square;
    if (value == "Saw") return SynthWave::Saw;
    Refuse(context, "\"Sine\", \"Square\" or \"Saw\"", value);
}

struct Timing {
    // 60 / tempo: at tempo 120 a beat lasts 0.5 s.
    float secondsPerBeat;
    float beats;
};

// What the score has asked the synthesiser for so far.
struct Budget {
    size_t notes = 0;
    float seconds = 0.0f;

    // Called before a note is added to the plan, so a score with a tiny repeat period is stopped
    // before its plan can grow without bound.
    void Spend(float noteSeconds, const ReadContext& context) {
        ++notes;
        seconds += noteSeconds;
        if (notes > MusicScore::kMaxPlayedNotes)
            context.Fail(fmt::format("the score plays more than {} notes, repeats counted", MusicScore::kMaxPlayedNotes));
        if (seconds > MusicScore::kMaxSoundingSeconds)
            context.Fail(fmt::format("the score's notes sound for more than {} s in all, repeats counted",
                                     MusicScore::kMaxSoundingSeconds));
    }
};

// One part's notes as the synthesiser will play them, repeats laid out.
struct PlannedPart {
    // Only one of the two lists is filled, depending on whether the part is a wave or a noise.
    std::vector<SynthSound::Tone> tones;
    std::vector<SynthSound::Burst> bursts;
    uint32_t seed = 1;  // of a noise part's source
};

PlannedPart ReadPart(const Json& part, const Timing& timing, Budget& budget, ReadContext& context) {
    if (!part.is_object()) Refuse(context, "an object", part);
    RejectUnknownKeys(part, kPartKeys, "a score part", context);
    bool noise = part.contains("noise");
    // Equal answers mean the part has both keys or neither, and both cases are faults.
    if (noise == part.contains("wave")) context.Fail("a part is either a \"wave\" or a \"noise\"");
    float amplitude = ReadField(part, "amplitude", 0.0f, 1.0f, 0.5f, context);
    float attack = ReadField(part, "attack", 0.0f, 10.0f, 0.002f, context);
    float decay = ReadField(part, "decay", 0.0f, 10.0f, 0.0f, context);
    float every = ReadField(part, "every", 0.0f, timing.beats, 0.0f, context);
    // The tone and the burst serve as templates: the part's settings are filled in once, and the
    // note loop below changes only times and pitches before storing a copy.
    SynthSound::Tone tone{.amplitude = amplitude, .decay = decay, .attack = attack,
                          .tremoloHz = ReadField(part, "tremoloHz", 0.0f, 50.0f, 0.0f, context)};
    SynthSound::Burst burst{.amplitude = amplitude, .decay = decay, .attack = attack};
    PlannedPart planned;
    if (noise) {
        // This scope closes with the block, so faults in the notes are not reported under "noise".
        ReadContext::Scope scope(context, "noise");
        const Json& filter = part["noise"];
        if (!filter.is_object()) Refuse(context, "an object of lowpassHz, highpassHz and seed", filter);
        burst.lowpassHz = ReadField(filter, "lowpassHz", 20.0f, 11000.0f, 4000.0f, context);
        burst.highpassHz = ReadField(filter, "highpassHz", 0.0f, 11000.0f, 0.0f, context);
        // Read as a float, which holds whole numbers up to 65535 exactly; a fraction is cut off.
        planned.seed = static_cast<uint32_t>(ReadField(filter, "seed", 0.0f, 65535.0f, 1.0f, context));
    } else {
        ReadContext::Scope scope(context, "wave");
        tone.wave = ReadWave(part["wave"], context);
    }

    if (!part.contains("notes")) context.Fail("missing \"notes\"");
    ReadContext::Scope scope(context, "notes");
    const Json& notes = part["notes"];
    if (!notes.is_array() || notes.size() > kMaxNotes)
        Refuse(context, fmt::format("a list of at most {} notes", kMaxNotes), notes);
    for (size_t i = 0; i < notes.size(); ++i) {
        ReadContext::Scope element(context, i);
        const Json& note = notes[i];
        // Anything but an array counts as 0 fields, which fits neither kind of part.
        size_t fields = note.is_array() ? note.size() : 0;
        bool fits = noise ? fields == 2 : fields == 3 || fields == 4;
        if (!fits) Refuse(context, noise ? "[start, length]" : "[start, length, pitch(, end pitch)]", note);
        float start = ReadNumber(note[0], 0.0f, timing.beats, context);
        // The length becomes seconds here, while the start stays in beats so that it can be
        // compared with the loop's end.
        float length = ReadNumber(note[1], 0.001f, timing.beats, context) * timing.secondsPerBeat;
        if (!noise) {
            tone.fromHz = ReadPitch(note[2], context);
            // Without an end pitch both ends are the same and the note holds steady.
            tone.toHz = fields == 4 ? ReadPitch(note[3], context) : tone.fromHz;
        }
        // A period too short to move on is stopped by the budget.
        for (size_t repeat = 0;; ++repeat) {
            // Multiplied out from the start each time, so rounding errors do not pile up. With
            // start 1, every 4 and 16 beats, the note falls on 1, 5, 9 and 13, and 17 ends the
            // loop. With every 0 it is laid out once.
            float at = start + every * static_cast<float>(repeat);
            if (at >= timing.beats || (repeat > 0 && every == 0.0f)) break;
            budget.Spend(length, context);
            if (noise) {
                burst.start = at * timing.secondsPerBeat;
                burst.length = length;
                planned.bursts.push_back(burst);
            } else {
                tone.start = at * timing.secondsPerBeat;
                tone.length = length;
                planned.tones.push_back(tone);
            }
        }
    }
    return planned;
}

}  // namespace

std::shared_ptr<AudioClip> MusicScore::Read(const Json& document, ReadContext& context) {
    RejectUnknownKeys(document, kScoreKeys, "MusicScore", context);
    Timing timing{60.0f / RequiredField(document, "tempo", 20.0f, 300.0f, context),
                  RequiredField(document, "beats", 1.0f, 256.0f, context)};
    float loopSeconds = timing.secondsPerBeat * timing.beats;
    // Needed although tempo and beats were each in range: 256 beats at tempo 20 would last 768 s.
    if (loopSeconds > kMaxLoopSeconds)
        context.Fail(fmt::format("the loop lasts {:.1f} s; a score may last at most {} s", loopSeconds,
                                 kMaxLoopSeconds));
    float peak = ReadField(document, "peak", 0.0f, 1.0f, 0.5f, context);
    if (!document.contains("parts")) context.Fail("missing \"parts\"");
    ReadContext::Scope scope(context, "parts");
    const Json& parts = document["parts"];
    if (!parts.is_array()) Refuse(context, "a list of parts", parts);

    // The whole score is read before any note is played, so that a fault costs no synthesis and
    // the synthesis, when a source first asks for the samples, cannot fail.
    Budget budget;
    std::vector<PlannedPart> planned;
    for (size_t i = 0; i < parts.size(); ++i) {
        ReadContext::Scope element(context, i);
        planned.push_back(ReadPart(parts[i], timing, budget, context));
    }
    // Captures by move and by value, since this runs later, when the document and context may be
    // gone.
    auto play = [planned = std::move(planned), loopSeconds, peak] {
        SynthSound sound(loopSeconds);
        for (const PlannedPart& part : planned) {
            // Each part starts a source from its own seed, so what other parts draw does not
            // affect it.
            SynthNoise noise(part.seed);
            for (const SynthSound::Burst& burst : part.bursts) sound.Add(burst, noise);
            for (const SynthSound::Tone& tone : part.tones) sound.Add(tone);
        }
        sound.FoldInto(loopSeconds);
        // Comes last so that the peak is applied to the folded loop.
        sound.Normalize(peak);
        return sound.Pcm();
    };
    // The frame count is given now, from the same loopSeconds that the closure folds to, so the
    // clip can tell its length before any samples exist. "Theme.json" yields a clip named "Theme".
    return std::make_shared<AudioClip>(std::filesystem::path(context.File()).stem().string(),
                                       SynthSound::Index(loopSeconds), 1, SynthSound::kRate, std::move(play));
}

}  // namespace hb
