#include "engine/audio/SynthSound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace hb {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRelease = 0.004f;

// sin(2π turns) for turns in 0..1, from a table with linear interpolation: within 2e-6 of
// std::sin, a tenth of a 16-bit step, at a fraction of its cost.
class SineTable {
public:
    static constexpr size_t kSize = 2048;

    SineTable() {
        for (size_t i = 0; i <= kSize; ++i) values_[i] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
    }

    float operator()(double turns) const {
        double at = turns * kSize;
        auto index = static_cast<size_t>(at);
        auto between = static_cast<float>(at - static_cast<double>(index));
        return values_[index] + between * (values_[index + 1] - values_[index]);
    }

private:
    std::array<float, kSize + 1> values_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Turns (0..1) of a cycle that moves a constant step a sample.
class Cycle {
public:
    explicit Cycle(double hz) : step_(hz / SynthSound::kRate) {}

    double Next() {
        turns_ += step_;
        turns_ -= static_cast<double>(static_cast<int64_t>(turns_));
        return turns_;
    }

private:
    double turns_ = 0.0;
    double step_;
};

// An oscillator's phase in radians. It adds up in float, as the synthesiser's always has: over a
// long note the rounding moves the pitch by a few cents, differently for each note, and the
// shipped music keeps sounding as it was made. A glide changes the pitch by the same ratio every
// sample.
class Phase {
public:
    Phase(float fromHz, float toHz, float length)
        : hz_(fromHz),
          glide_(fromHz == toHz ? 1.0
                                : std::pow(static_cast<double>(toHz) / fromHz,
                                           1.0 / (static_cast<double>(length) * SynthSound::kRate))),
          step_(StepOf(fromHz)) {}

    float Next() {
        radians_ += step_;
        if (glide_ != 1.0) {
            hz_ *= glide_;
            step_ = StepOf(static_cast<float>(hz_));
        }
        return radians_;
    }

private:
    static float StepOf(float hz) { return kTwoPi * hz / SynthSound::kRate; }

    double hz_;
    double glide_;
    float step_;
    float radians_ = 0.0f;
};

// Turns (0..1) into the cycle at a phase; doubles keep them exact however long the note.
double TurnsOf(float radians) {
    double turns = static_cast<double>(radians) * 0.15915494309189535;
    return turns - static_cast<double>(static_cast<int64_t>(turns));
}

// The level of a part sample by sample: a linear attack, an exponential fade (a constant ratio
// per sample) and a short release at the end, so that nothing clicks unless it is meant to.
class Envelope {
public:
    Envelope(float attack, float decay, float length)
        : attackStep_(attack > 0.0f ? 1.0 / (static_cast<double>(attack) * SynthSound::kRate) : 1.0),
          fadeRatio_(decay > 0.0f ? std::exp(-1.0 / (static_cast<double>(decay) * SynthSound::kRate)) : 1.0),
          length_(length),
          releaseFrom_(static_cast<size_t>(
              std::max((static_cast<double>(length) - kRelease) * SynthSound::kRate - 1.0, 0.0))) {}

    float Next() {
        double level = std::min(static_cast<double>(sample_) * attackStep_, 1.0) * fade_;
        if (sample_ >= releaseFrom_) {
            auto t = static_cast<float>(sample_) / SynthSound::kRate;
            if (t > length_ - kRelease) level *= std::max((length_ - t) / kRelease, 0.0f);
        }
        ++sample_;
        fade_ *= fadeRatio_;
        return static_cast<float>(level);
    }

private:
    double attackStep_;
    double fadeRatio_;
    float length_;
    size_t releaseFrom_;  // no sample before it is in the release
    double fade_ = 1.0;
    size_t sample_ = 0;
};

// Adds a tone to `out` with the wave's shape of a phase in radians.
template <class Wave>
void MixTone(const SynthSound::Tone& tone, std::span<float> out, Wave wave) {
    Phase phase(tone.fromHz, tone.toHz, tone.length);
    Cycle tremolo(tone.tremoloHz);
    Envelope envelope(tone.attack, tone.decay, tone.length);
    const SineTable& sine = Sine();
    for (float& sample : out) {
        float level = tone.amplitude * envelope.Next();
        if (tone.tremoloHz > 0.0f) {
            float pulse = sine(tremolo.Next());
            level *= 0.5f + 0.5f * (pulse * pulse) * (pulse * pulse);
        }
        sample += level * wave(phase.Next());
    }
}

// One-pole filter coefficient for a cut-off frequency.
float Smoothing(float hz) { return 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(SynthSound::kRate)); }

}  // namespace

float SynthNoise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

SynthSound::SynthSound(float seconds) : samples_(Index(seconds), 0.0f) {}

size_t SynthSound::Index(float seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kRate)); }

std::span<float> SynthSound::Span(float start, float length) {
    size_t first = Index(start);
    size_t count = Index(length);
    if (samples_.size() < first + count) samples_.resize(first + count, 0.0f);
    return {samples_.data() + first, count};
}

void SynthSound::Add(const Tone& tone) {
    std::span<float> out = Span(tone.start, tone.length);
    switch (tone.wave) {
        case SynthWave::Square:
            MixTone(tone, out, [](float radians) { return TurnsOf(radians) < 0.5 ? 0.6f : -0.6f; });
            break;
        case SynthWave::Saw:
            MixTone(tone, out, [](float radians) {
                float turns = radians / kTwoPi;
                return 0.8f * ((turns - std::trunc(turns)) * 2.0f - 1.0f);
            });
            break;
        case SynthWave::Sine:
            MixTone(tone, out, [&sine = Sine()](float radians) { return sine(TurnsOf(radians)); });
            break;
    }
}

void SynthSound::Add(const Burst& burst, SynthNoise& noise) {
    std::span<float> out = Span(burst.start, burst.length);
    float low = 0.0f;
    float floor = 0.0f;
    float lowAlpha = Smoothing(burst.lowpassHz);
    float highAlpha = burst.highpassHz > 0.0f ? Smoothing(burst.highpassHz) : 0.0f;
    Envelope envelope(burst.attack, burst.decay, burst.length);
    for (float& sample : out) {
        low += lowAlpha * (noise.Next() - low);
        floor += highAlpha * (low - floor);
        sample += burst.amplitude * envelope.Next() * (low - floor);
    }
}

void SynthSound::FoldInto(float loopSeconds) {
    size_t loop = Index(loopSeconds);
    for (size_t i = loop; i < samples_.size(); ++i) samples_[i % loop] += samples_[i];
    samples_.resize(loop);
}

void SynthSound::Normalize(float peak) {
    float loudest = 0.0f;
    for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
    if (loudest <= 0.0f) return;
    for (float& sample : samples_) sample *= peak / loudest;
}

std::vector<int16_t> SynthSound::Pcm() const {
    std::vector<int16_t> pcm;
    pcm.reserve(samples_.size());
    // Rounds half away from zero like std::lround, without its call: in double, adding the half is exact.
    for (float sample : samples_) {
        double scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
        pcm.push_back(static_cast<int16_t>(scaled + (scaled < 0.0 ? -0.5 : 0.5)));
    }
    return pcm;
}

}  // namespace hb
