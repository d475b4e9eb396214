/*
 * Maps layer names to numbers and holds a collision mask of 32 bits for each layer. Masks start
 * full, and a pair is changed on both sides at once, which keeps the table symmetric. Layers
 * outside 0 to 31 are skipped on writing.
 */
#include "engine/scene/LayerTable.h"

namespace hb {

LayerTable::LayerTable()
    : names_{{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}} {
    collisionMasks_.fill(~0u);
}

void LayerTable::AddNames(const std::map<std::string, int>& projectNames) {
    for (const auto& [name, layer] : projectNames)
        if (Valid(layer)) names_[name] = layer;
}

int LayerTable::NameToLayer(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? -1 : it->second;
}

std::string LayerTable::LayerToName(int layer) const {
    // Several names may share a number; the map is sorted, so the alphabetically first one is
    // returned.
    for (const auto& [name, number] : names_)
        if (number == layer) return name;
    return {};
}

void LayerTable::SetIgnoredCollisions(const std::vector<IgnoredCollision>& ignored) {
    // Starts again from full masks, so pairs ignored earlier meet again unless listed here.
    collisionMasks_.fill(~0u);
    for (const auto& [layer, others] : ignored)
        for (int other = 0; other < kCount; ++other)
            if (others & (1u << other)) IgnoreLayerCollision(layer, other, true);
}

void LayerTable::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    if (ignore) {
        // For a = 3 and b = 5 this clears bit 5 in mask 3 and bit 3 in mask 5.
        collisionMasks_[a] &= ~(1u << b);
        collisionMasks_[b] &= ~(1u << a);
    } else {
        collisionMasks_[a] |= 1u << b;
        collisionMasks_[b] |= 1u << a;
    }
}

bool LayerTable::GetIgnoreLayerCollision(int a, int b) const {
    return Valid(a) && Valid(b) && !(collisionMasks_[a] & (1u << b));
}

uint32_t LayerTable::CollisionMask(int layer) const { return Valid(layer) ? collisionMasks_[layer] : ~0u; }

}  // namespace hb
