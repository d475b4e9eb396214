/*
 * Draws all numbers from one shared 64-bit state. Each draw takes one step, so adding or
 * reordering calls changes every later result; an empty integer range takes none.
 */
#include "engine/math/Random.h"

namespace hb {

namespace {
uint64_t state = 0x9E3779B97F4A7C15ull;
}

void Random::Seed(uint64_t seed) { state = seed ^ 0x9E3779B97F4A7C15ull; }
uint64_t Random::State() { return state; }

uint64_t Random::Next() {
    // splitmix64: small, fast and identical on every platform.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

}  // namespace hb
