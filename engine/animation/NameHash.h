#pragma once

#include <cstdint>
#include <string_view>

namespace hb {

// 32-bit FNV-1a of a name: the identifiers of parameters, states and animated object paths.
constexpr int NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace hb
