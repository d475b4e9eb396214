#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace hb::test {

// A player who presses what comes to hand: from a seed, an input script (engine/input/
// InputScript.h) of walking every way, sprinting, crouching, turning and looking about, aiming,
// firing, reloading, changing weapon and pressing E, in random order and at random moments.
// The same seed always writes the same script, on any machine: the numbers come straight from
// the Mersenne Twister, whose output the standard fixes, not from a library's distributions.
class CarelessPlayer {
public:
    explicit CarelessPlayer(uint32_t seed) : random_(seed) {}

    std::string Script(double seconds);

private:
    double Uniform(double low, double high);
    int Pick(int count);
    std::string Act(double at, double& lasts);

    std::mt19937 random_;
    bool sprinting_ = false;
    bool crouching_ = false;
    bool aiming_ = false;
};

}  // namespace hb::test
