/*
 * Builds a mono sound by adding swept tones and filtered noise into one float buffer, then scales
 * it and writes it as a WAV file. Nothing limits the sum while parts are added, so callers add
 * everything first, fold the tail if the sound loops, and normalise last. Bursts draw from the
 * caller's generator, so the order and length of earlier bursts change how later ones sound.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float Oscillator(Wave wave, float phase) {
    switch (wave) {
        case Wave::Square: return std::sin(phase) >= 0.0f ? 0.6f : -0.6f;
        case Wave::Saw: return 0.8f * (std::fmod(phase / kTwoPi, 1.0f) * 2.0f - 1.0f);
        default: return std::sin(phase);
    }
}

// One-pole filter coefficient for a cut-off frequency.
float Smoothing(float hz) { return 1.0f - std::exp(-kTwoPi * hz / static_cast<float>(Sound::kRate)); }

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Xorshift: a state of 0 would stay 0 for good, which is why the constructor turns seed 0 into 1.
// The low 24 bits fit a float exactly.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

Sound::Sound(float seconds) : samples_(Index(seconds), 0.0f) {}

size_t Sound::Index(float seconds) const { return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kRate)); }

// The decay runs from t = 0, during the attack too, and the last 4 ms fall linearly to zero. With
// length 0.03, the level at t = 0.028 is halved by that fall.
float Sound::Envelope(float t, float attack, float decay, float length) {
    float level = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    if (decay > 0.0f) level *= std::exp(-t / decay);
    float release = 0.004f;
    if (t > length - release) level *= std::max((length - t) / release, 0.0f);
    return level;
}

void Sound::Add(const Tone& tone) {
    size_t first = Index(tone.start);
    size_t count = Index(tone.length);
    if (samples_.size() < first + count) samples_.resize(first + count, 0.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kRate;
        float progress = t / tone.length;
        // Geometric sweep: 140 to 45 Hz passes about 79 Hz halfway, not 92.5. Both ends must be
        // above zero.
        float hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, progress);
        // Summed step by step because hz changes; hz * t would give the wrong pitch during a
        // sweep.
        phase += kTwoPi * hz / kRate;
        float level = tone.amplitude * Envelope(t, tone.attack, tone.decay, tone.length);
        // The absolute sine peaks twice a cycle, so 23 Hz gives 46 pulses a second, between half
        // and full level.
        if (tone.tremoloHz > 0.0f) level *= 0.5f + 0.5f * std::pow(std::abs(std::sin(kTwoPi * tone.tremoloHz * t)), 4.0f);
        samples_[first + i] += level * Oscillator(tone.wave, phase);
    }
}

void Sound::Add(const Burst& burst, Noise& noise) {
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
        // floor follows the slow part of the low-passed noise, and subtracting it below makes the
        // high-pass. With highAlpha 0 it stays 0 and nothing is taken away.
        floor += highAlpha * (low - floor);
        samples_[first + i] += burst.amplitude * Envelope(t, burst.attack, burst.decay, burst.length) * (low - floor);
    }
}

void Sound::FoldInto(float loopSeconds) {
    size_t loop = Index(loopSeconds);
    // Sample loop + 100 lands on sample 100, and a tail longer than the loop wraps again. A loop
    // of 0 samples would make the modulo divide by zero.
    for (size_t i = loop; i < samples_.size(); ++i) samples_[i % loop] += samples_[i];
    samples_.resize(loop);
}

void Sound::Normalize(float peak) {
    float loudest = 0.0f;
    for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
    if (loudest <= 0.0f) return;
    for (float& sample : samples_) sample *= peak / loudest;
}

bool Sound::WriteWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field: 8 of tags, 4 of chunk size, 16 of format and 8
    // of data header.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, kRate, 4);
    PutLittleEndian(out, kRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : samples_) {
        auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out, static_cast<uint16_t>(value), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace soundgen
