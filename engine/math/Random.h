#pragma once

#include <cstdint>

namespace hb {

// The game's one seeded random source. A run's outcome depends only on its seed and inputs,
// so nothing in the game may draw from any other source.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t State();
    // Uniform in [0, 1].
    static float value();
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform integer in [min, max), or min when the range is empty.
    static int Range(int min, int max);

private:
    static uint64_t Next();
};

}  // namespace hb
