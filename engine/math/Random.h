#pragma once

#include <cstdint>

namespace hb {

// One seeded random stream (splitmix64: small, fast and identical on every platform). Each
// runtime owns one, seeded from its options, so runtimes side by side never share a draw.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t State() const { return state_; }
    // Uniform in [0, 1].
    float value();
    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform integer in [min, max), or min when the range is empty.
    int Range(int min, int max);

private:
    uint64_t Next();

    uint64_t state_ = 0;
};

// The game's one seeded random source: the running runtime's stream. A run's outcome depends
// only on its seed and inputs, so nothing in the game may draw from any other source.
class Random {
public:
    static void Seed(uint64_t seed) { Current().Seed(seed); }
    static uint64_t State() { return Current().State(); }
    static float value() { return Current().value(); }
    static float Range(float min, float max) { return Current().Range(min, max); }
    static int Range(int min, int max) { return Current().Range(min, max); }

private:
    static RandomStream& Current();
};

}  // namespace hb
