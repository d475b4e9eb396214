#pragma once

#include "engine/data/Codec.h"

#include <cstdint>
#include <initializer_list>

namespace hb {

// A set of the 32 layers, one bit per layer number; queries take one to choose what they see.
//
// In data files a mask is written as an integer (the bits, as stored masks are), a list of layer
// numbers or names ([0, "Controller"]), or the layers it leaves out: {"except": [8, 9]}.
struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    // Every layer but 2 ("Ignore Raycast"): what ray casts see unless told otherwise.
    static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << 2)); }
    static LayerMask Of(std::initializer_list<int> layers);
    static LayerMask AllExcept(std::initializer_list<int> layers);
    // -1 for a name no layer has, like Layers::NameToLayer.
    static LayerMask GetMask(std::initializer_list<const char*> layerNames);

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << static_cast<unsigned>(layer))) != 0;
    }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(value | other.value); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(value & other.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

template <>
struct Codec<LayerMask> : PlainCopy<LayerMask> {
    static void Read(const Json& value, LayerMask& out, ReadContext& context);
    // A mask of more than half the layers is written as the layers it leaves out.
    static Json Write(const LayerMask& value);
};

}  // namespace hb
