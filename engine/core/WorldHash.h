#pragma once

#include <cstdint>
#include <string>

namespace hb {

class Scene;

// A hash of the world's state: every object's name, activation, transform and described fields,
// and the random source. Two runs with the same inputs end with the same hash.
class WorldHash {
public:
    static uint64_t Of(const Scene& scene);
    static std::string Hex(uint64_t hash);
};

}  // namespace hb
