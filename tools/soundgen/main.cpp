// Synthesises the game's sound effects into a folder (the shipped ones live in assets/audio):
//   soundgen assets/audio
// Every sound comes from a fixed seed, so running it again writes the same files. The music is
// not made here: its scores (assets/audio/*.tune) are played by the same synthesiser when they load.

#include "engine/audio/SynthSound.h"

#include <cstdio>
#include <fstream>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>


namespace {

using Sound = hb::SynthSound;
using Noise = hb::SynthNoise;
using Wave = hb::SynthWave;

// Writes the lowest byte first whatever the byte order of the machine: 0x1234 in two bytes comes
// out as 34 12. At most 4 bytes, since a 32-bit value cannot be shifted by 32.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Mono, 16-bit PCM RIFF WAVE. False when the file cannot be written.
bool WriteWav(const Sound& sound, const std::string& path) {
    // Binary mode matters: a text stream on Windows would put an extra byte before each sample
    // byte that equals a newline. An existing file is replaced.
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    std::vector<int16_t> pcm = sound.Pcm();
    auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data header, then the samples. 100 samples make 200 data bytes, so 236 is written and the
    // file is 244 bytes long.
    PutLittleEndian(out, 36 + dataBytes, 4);
    // The space belongs to the chunk name, which must be four characters long.
    out.write("WAVEfmt ", 8);
    // Length of the format fields below: 2 + 2 + 4 + 4 + 2 + 2.
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, Sound::kRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // one channel of two bytes and must change together with it.
    PutLittleEndian(out, Sound::kRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    // Going through uint16_t keeps the two's complement bits: -2 becomes 0xFFFE and is written as
    // FE FF.
    for (int16_t sample : pcm) PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    // Stream errors stick, so a write that failed further up still shows here.
    return static_cast<bool>(out);
}

Sound FootstepWood(uint32_t variant) {
    Noise noise(100 + variant);
    // Drawn before the burst uses the same generator, so moving this line would change the sound.
    // Both tones are scaled by it: the lower one starts between 144.5 and 195.5 Hz.
    float pitch = noise.Between(0.85f, 1.15f);
    Sound sound(0.16f);
    // Fields left out keep their defaults, and those named must follow the order in which the
    // struct declares them.
    sound.Add(Sound::Tone{.length = 0.14f, .fromHz = 170 * pitch, .toHz = 105 * pitch, .amplitude = 0.7f, .decay = 0.03f});
    sound.Add(Sound::Tone{.length = 0.03f, .fromHz = 950 * pitch, .toHz = 800 * pitch, .amplitude = 0.25f, .decay = 0.006f});
    sound.Add(Sound::Burst{.length = 0.08f, .amplitude = 0.6f, .decay = 0.02f, .lowpassHz = 2600, .highpassHz = 200},
              noise);
    // The amplitudes above weigh the layers against each other; the overall level is set here,
    // once all of them are in.
    sound.Normalize(0.8f);
    return sound;
}

Sound FootstepDirt(uint32_t variant) {
    // Variants differ only in their noise, as the tone below is fixed. Wood seeds from 100 and
    // dirt from 200, so fewer than a hundred variants keep the two apart.
    Noise noise(200 + variant);
    Sound sound(0.22f);
    sound.Add(Sound::Tone{.length = 0.1f, .fromHz = 95, .toHz = 70, .amplitude = 0.3f, .decay = 0.035f});
    sound.Add(Sound::Burst{.length = 0.18f, .amplitude = 0.5f, .decay = 0.05f, .lowpassHz = 1400, .highpassHz = 150},
              noise);
    // Each grain draws its own start. The latest possible one ends at 0.12 + 0.02 = 0.14 seconds,
    // well inside the sound.
    for (int grain = 0; grain < 6; ++grain)  // the crunch of small stones
        sound.Add(Sound::Burst{.start = noise.Between(0.005f, 0.12f), .length = 0.02f, .amplitude = 0.35f,
                               .decay = 0.004f, .lowpassHz = 5000, .highpassHz = 1200},
                  noise);
    sound.Normalize(0.7f);
    return sound;
}

Sound Shot() {
    Noise noise(300);
    Sound sound(0.7f);
    // Three layers: a bright crack, a falling thump, and a dull tail that sets in at 0.02 and ends
    // at 0.67 of 0.7 seconds.
    sound.Add(Sound::Burst{.length = 0.25f, .amplitude = 1.0f, .decay = 0.04f, .lowpassHz = 7000}, noise);
    sound.Add(Sound::Tone{.length = 0.3f, .fromHz = 140, .toHz = 45, .amplitude = 0.9f, .decay = 0.08f});
    sound.Add(Sound::Burst{.start = 0.02f, .length = 0.65f, .amplitude = 0.35f, .decay = 0.18f, .lowpassHz = 900},
              noise);
    sound.Normalize(0.95f);
    return sound;
}

// A short, bright crack: a small calibre with little body.
Sound PistolShot() {
    Noise noise(1200);
    Sound sound(0.45f);
    sound.Add(Sound::Burst{.length = 0.12f, .amplitude = 1.0f, .decay = 0.02f, .lowpassHz = 9000, .highpassHz = 300}, noise);
    sound.Add(Sound::Tone{.length = 0.15f, .fromHz = 220, .toHz = 80, .amplitude = 0.6f, .decay = 0.035f});
    sound.Add(Sound::Burst{.start = 0.015f, .length = 0.4f, .amplitude = 0.2f, .decay = 0.1f, .lowpassHz = 1500}, noise);
    sound.Normalize(0.9f);
    return sound;
}

// A heavier report with a long low tail and the room answering.
Sound RifleShot() {
    Noise noise(1300);
    Sound sound(0.9f);
    sound.Add(Sound::Burst{.length = 0.3f, .amplitude = 1.0f, .decay = 0.05f, .lowpassHz = 6000}, noise);
    sound.Add(Sound::Tone{.length = 0.4f, .fromHz = 110, .toHz = 38, .amplitude = 1.0f, .decay = 0.1f});
    sound.Add(Sound::Burst{.start = 0.03f, .length = 0.85f, .amplitude = 0.4f, .decay = 0.25f, .lowpassHz = 700}, noise);
    // The answer from the room: it comes 0.12 seconds after the crack, quieter and without its
    // lowest part.
    sound.Add(Sound::Burst{.start = 0.12f, .length = 0.5f, .amplitude = 0.15f, .decay = 0.15f, .lowpassHz = 1200,
                           .highpassHz = 300},
              noise);
    sound.Normalize(0.95f);
    return sound;
}

// The whoosh of a blade or baton through the air.
Sound Swing() {
    Noise noise(1400);
    Sound sound(0.3f);
    // The slow attack makes the noise swell instead of striking, and the rising tone below adds to
    // the sense of movement.
    sound.Add(Sound::Burst{.length = 0.28f, .amplitude = 0.8f, .decay = 0.12f, .lowpassHz = 3000, .highpassHz = 600,
                           .attack = 0.08f},
              noise);
    sound.Add(Sound::Tone{.length = 0.25f, .fromHz = 300, .toHz = 500, .amplitude = 0.15f, .decay = 0.1f, .attack = 0.06f});
    sound.Normalize(0.7f);
    return sound;
}

// Adds a short tone that drops to 80% of its pitch, with a bright burst at 60% of its strength:
// 2200 Hz at 0.6 falls to 1760 Hz with a burst of 0.36. The generator is passed by reference and
// shared with the caller, so the order of calls affects the result. Leave 0.03 seconds after
// start.
void Click(float start, float hz, float amplitude, Noise& noise, Sound& sound) {
    sound.Add(Sound::Tone{.start = start, .length = 0.03f, .fromHz = hz, .toHz = hz * 0.8f, .amplitude = amplitude,
                          .decay = 0.005f});
    sound.Add(Sound::Burst{.start = start, .length = 0.02f, .amplitude = amplitude * 0.6f, .decay = 0.004f,
                           .lowpassHz = 8000, .highpassHz = 2000},
              noise);
}

Sound Reload() {
    Noise noise(400);
    Sound sound(0.7f);
    Click(0.0f, 2200, 0.6f, noise, sound);
    // The slide between the clicks: it runs from 0.08 to 0.28, ahead of the second click at 0.33.
    // The clicks get lower and louder towards the last, which also has a ringing tone.
    sound.Add(Sound::Burst{.start = 0.08f, .length = 0.2f, .amplitude = 0.25f, .decay = 0.0f, .lowpassHz = 3500,
                           .highpassHz = 600, .attack = 0.05f},
              noise);
    Click(0.33f, 1600, 0.7f, noise, sound);
    Click(0.5f, 1200, 0.9f, noise, sound);
    sound.Add(Sound::Tone{.start = 0.5f, .length = 0.12f, .fromHz = 420, .toHz = 380, .amplitude = 0.4f, .decay = 0.03f});
    sound.Normalize(0.8f);
    return sound;
}

Sound EmptyClick() {
    Noise noise(500);
    Sound sound(0.08f);
    Click(0.0f, 3200, 0.8f, noise, sound);
    sound.Normalize(0.7f);
    return sound;
}

Sound DoorOpen() {
    Noise noise(600);
    Sound sound(0.9f);
    Click(0.0f, 1400, 0.6f, noise, sound);
    // The creak: a rising saw tone made to flutter 23 times a second. It follows the latch click
    // and shares its span, 0.06 to 0.81, with the faint noise below.
    sound.Add(Sound::Tone{.start = 0.06f, .length = 0.75f, .fromHz = 210, .toHz = 320, .amplitude = 0.5f, .wave = Wave::Saw,
                          .attack = 0.08f, .tremoloHz = 23});
    sound.Add(Sound::Burst{.start = 0.06f, .length = 0.75f, .amplitude = 0.08f, .decay = 0.0f, .lowpassHz = 1200,
                           .attack = 0.1f},
              noise);
    sound.Normalize(0.75f);
    return sound;
}

Sound DoorClose() {
    Noise noise(700);
    Sound sound(0.55f);
    // The thud comes first and the latch clicks 0.12 seconds later, the reverse of DoorOpen.
    sound.Add(Sound::Tone{.length = 0.4f, .fromHz = 95, .toHz = 55, .amplitude = 0.9f, .decay = 0.1f});
    sound.Add(Sound::Burst{.length = 0.2f, .amplitude = 0.5f, .decay = 0.06f, .lowpassHz = 700}, noise);
    Click(0.12f, 1500, 0.5f, noise, sound);
    sound.Normalize(0.85f);
    return sound;
}

Sound Alarm() {
    Sound sound(1.0f);
    // Four quarter-second notes, 880, 660, 880 and 660 Hz, fill the second exactly. It opens high
    // and ends low, so the alternation carries on if it is played back to back. No noise is used,
    // hence no seed.
    for (int half = 0; half < 4; ++half)
        sound.Add(Sound::Tone{.start = 0.25f * static_cast<float>(half), .length = 0.25f,
                              .fromHz = half % 2 ? 660.0f : 880.0f, .toHz = half % 2 ? 660.0f : 880.0f,
                              .amplitude = 0.5f, .wave = Wave::Square, .attack = 0.004f});
    sound.Normalize(0.45f);
    return sound;
}

Sound Sight() {
    Noise noise(800);
    Sound sound(0.5f);
    sound.Add(Sound::Burst{.length = 0.12f, .amplitude = 0.2f, .decay = 0.0f, .lowpassHz = 3000, .highpassHz = 800,
                           .attack = 0.1f},
              noise);
    // A short low note leads into a longer, higher one that starts as it ends, at 0.1, and lasts
    // until 0.48.
    sound.Add(Sound::Tone{.start = 0.0f, .length = 0.1f, .fromHz = 440, .toHz = 440, .amplitude = 0.5f,
                          .wave = Wave::Saw});
    sound.Add(Sound::Tone{.start = 0.1f, .length = 0.38f, .fromHz = 660, .toHz = 680, .amplitude = 0.6f, .decay = 0.15f,
                          .wave = Wave::Saw});
    sound.Normalize(0.7f);
    return sound;
}

Sound TakeDown() {
    Noise noise(900);
    Sound sound(0.5f);
    // Swells for 0.12 of its 0.16 seconds, leading up to the impact that the next two layers place
    // at 0.15.
    sound.Add(Sound::Burst{.length = 0.16f, .amplitude = 0.4f, .decay = 0.0f, .lowpassHz = 1800, .highpassHz = 300,
                           .attack = 0.12f},
              noise);
    sound.Add(Sound::Tone{.start = 0.15f, .length = 0.3f, .fromHz = 90, .toHz = 50, .amplitude = 1.0f, .decay = 0.08f});
    sound.Add(Sound::Burst{.start = 0.15f, .length = 0.1f, .amplitude = 0.6f, .decay = 0.02f, .lowpassHz = 4000}, noise);
    sound.Normalize(0.9f);
    return sound;
}

Sound PickUp() {
    Sound sound(0.36f);
    // Starts at 0, 0.07 and 0.14 with notes of 0.15 seconds, so they overlap. The last is an
    // octave above the first and ends at 0.29.
    const float notes[] = {660.0f, 880.0f, 1320.0f};
    for (int i = 0; i < 3; ++i)
        sound.Add(Sound::Tone{.start = 0.07f * static_cast<float>(i), .length = 0.15f, .fromHz = notes[i],
                              .toHz = notes[i], .amplitude = 0.5f, .decay = 0.06f});
    sound.Normalize(0.7f);
    return sound;
}

Sound Punch() {
    Noise noise(1000);
    Sound sound(0.25f);
    // The body of the blow, falling an octave, while the burst gives the slap on top.
    sound.Add(Sound::Tone{.length = 0.2f, .fromHz = 120, .toHz = 60, .amplitude = 1.0f, .decay = 0.05f});
    sound.Add(Sound::Burst{.length = 0.08f, .amplitude = 0.7f, .decay = 0.02f, .lowpassHz = 2500, .highpassHz = 100},
              noise);
    sound.Normalize(0.9f);
    return sound;
}

}  // namespace

// Returns 0 when all files were written, 1 when at least one failed, and 2 for a wrong number of
// arguments.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    // The folder has to exist already, because opening a file for writing does not create it.
    std::filesystem::path folder = argv[1];
    // The names become file names and the game asks for clips by them, as in audio/Alarm.wav, so
    // renaming one here means changing its users. The functions are only stored; a sound is made
    // when its turn to be written comes.
    std::vector<std::pair<std::string, std::function<Sound()>>> sounds = {
        {"Shot", Shot},           {"Reload", Reload},     {"EmptyClick", EmptyClick}, {"DoorOpen", DoorOpen},
        {"DoorClose", DoorClose}, {"Alarm", Alarm},       {"Sight", Sight},           {"TakeDown", TakeDown},
        {"PickUp", PickUp},       {"Punch", Punch},
        {"PistolShot", PistolShot}, {"RifleShot", RifleShot}, {"Swing", Swing},
    };
    for (uint32_t variant = 1; variant <= 4; ++variant) {
        // The number is captured by value because the function runs after this loop has ended. The
        // names run from FootstepWood1 to FootstepWood4, and likewise for dirt.
        sounds.emplace_back("FootstepWood" + std::to_string(variant), [variant] { return FootstepWood(variant); });
        sounds.emplace_back("FootstepDirt" + std::to_string(variant), [variant] { return FootstepDirt(variant); });
    }
    int failures = 0;
    for (const auto& [name, make] : sounds) {
        std::filesystem::path file = folder / (name + ".wav");
        // A failure is reported and counted but does not stop the loop, so one run names each file
        // that could not be written.
        if (!WriteWav(make(), file.string())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
