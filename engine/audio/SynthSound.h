#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hb {

// Small, repeatable noise source: the same seed always gives the same sound.
class SynthNoise {
public:
    explicit SynthNoise(uint32_t seed) : state_(seed ? seed : 1u) {}
    // Uniform in -1..1.
    float Next();
    float Between(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

enum class SynthWave { Sine, Square, Saw };

// A mono sound being built from simple parts: tones that sweep and decay, filtered noise bursts.
// Times and lengths are in seconds; every part fades in over a few milliseconds so that nothing
// clicks unless it is meant to.
class SynthSound {
public:
    static constexpr int kRate = 22050;

    explicit SynthSound(float seconds);

    struct Tone {
        float start = 0.0f;
        float length = 0.1f;
        float fromHz = 440.0f;
        float toHz = 440.0f;
        float amplitude = 0.5f;
        float decay = 0.0f;  // time constant of the exponential fade; 0 holds the level
        SynthWave wave = SynthWave::Sine;
        float attack = 0.002f;
        float tremoloHz = 0.0f;  // amplitude pulses, for creaks
    };
    void Add(const Tone& tone);

    struct Burst {
        float start = 0.0f;
        float length = 0.1f;
        float amplitude = 0.5f;
        float decay = 0.05f;
        float lowpassHz = 4000.0f;
        float highpassHz = 0.0f;
        float attack = 0.001f;
    };
    void Add(const Burst& burst, SynthNoise& noise);

    // Mixes what ran past the end back into the start, so that the sound loops seamlessly.
    void FoldInto(float loopSeconds);
    // Scales so that the loudest sample reaches `peak` (0..1).
    void Normalize(float peak);
    // Mono 16-bit samples at kRate, clipped to -1..1.
    std::vector<int16_t> Pcm() const;

    // The sample at a time, or how many samples a length holds.
    static size_t Index(float seconds);

private:
    // The samples from `start` for `length` seconds, the sound lengthened to hold them.
    std::span<float> Span(float start, float length);

    std::vector<float> samples_;
};

}  // namespace hb
