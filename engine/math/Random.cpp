/*
 * Advances a 64-bit counter by a fixed step and mixes it into each draw, so equal seeds and call
 * orders give equal results.
 */
#include "engine/math/Random.h"

#include "engine/time/Runtime.h"

namespace hb {

namespace {
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
}  // namespace

void RandomStream::Seed(uint64_t seed) { state_ = seed ^ kGolden; }

uint64_t RandomStream::Next() {
    uint64_t z = (state_ += kGolden);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets both 0 and 1 occur.
float RandomStream::value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // From -2000000000 to 2000000000 the span is 4000000000, too large for an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

RandomStream& Random::Current() { return Runtime::Current().random(); }

}  // namespace hb
