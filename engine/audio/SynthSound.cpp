#include "engine/audio/SynthSound.h"

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Oscillator(SynthWave wave, float phase) {
    switch (wave) {
        case SynthWave::Square: return std::sin(phase) >= 0.0f ? 0.6f : -0.6f;
        case SynthWave::Saw: return 0.8f * (std::fmod(phase / kTwoPi, 1.0f) * 2.0f - 1.0f);
        default: return std::sin(phase);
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

size_t SynthSound::Index(float seconds) const { return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kRate)); }

float SynthSound::Envelope(float t, float attack, float decay, float length) {
    float level = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    if (decay > 0.0f) level *= std::exp(-t / decay);
    float release = 0.004f;
    if (t > length - release) level *= std::max((length - t) / release, 0.0f);
    return level;
}

void SynthSound::Add(const Tone& tone) {
    size_t first = Index(tone.start);
    size_t count = Index(tone.length);
    if (samples_.size() < first + count) samples_.resize(first + count, 0.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        float progress = t / tone.length;
        float hz = tone.fromHz == tone.toHz ? tone.fromHz : tone.fromHz * std::pow(tone.toHz / tone.fromHz, progress);
        phase += kTwoPi * hz / kRate;
        float level = tone.amplitude * Envelope(t, tone.attack, tone.decay, tone.length);
        if (tone.tremoloHz > 0.0f) level *= 0.5f + 0.5f * std::pow(std::abs(std::sin(kTwoPi * tone.tremoloHz * t)), 4.0f);
        samples_[first + i] += level * Oscillator(tone.wave, phase);
    }
}

void SynthSound::Add(const Burst& burst, SynthNoise& noise) {
    size_t first = Index(burst.start);
    size_t count = Index(burst.length);
    if (samples_.size() < first + count) samples_.resize(first + count, 0.0f);
    float low = 0.0f;
    float floor = 0.0f;
    float lowAlpha = Smoothing(burst.lowpassHz);
    float highAlpha = burst.highpassHz > 0.0f ? Smoothing(burst.highpassHz) : 0.0f;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        low += lowAlpha * (noise.Next() - low);
        floor += highAlpha * (low - floor);
        samples_[first + i] += burst.amplitude * Envelope(t, burst.attack, burst.decay, burst.length) * (low - floor);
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
    for (float sample : samples_) pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    return pcm;
}

}  // namespace hb
