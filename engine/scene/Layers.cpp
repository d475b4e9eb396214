#include "engine/scene/Layers.h"

#include "engine/data/Codec.h"

#include <array>

namespace hb {

namespace {
std::map<std::string, int>& Names() {
    static std::map<std::string, int> names{
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    return names;
}

std::array<uint32_t, Layers::kCount>& CollisionMasks() {
    static std::array<uint32_t, Layers::kCount> masks = [] {
        std::array<uint32_t, Layers::kCount> all{};
        all.fill(~0u);
        return all;
    }();
    return masks;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }
}  // namespace

void Layers::ConfigureCollisions(const std::vector<IgnoredCollision>& ignored) {
    CollisionMasks().fill(~0u);
    for (const auto& [layer, others] : ignored)
        for (int other = 0; other < kCount; ++other)
            if (others & (1u << other)) IgnoreLayerCollision(layer, other);
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto& masks = CollisionMasks();
    if (ignore) {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    } else {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    }
}

bool Layers::GetIgnoreLayerCollision(int a, int b) {
    return ValidLayer(a) && ValidLayer(b) && !(CollisionMasks()[a] & (1u << b));
}

uint32_t Layers::CollisionMask(int layer) { return ValidLayer(layer) ? CollisionMasks()[layer] : ~0u; }

void Layers::Configure(const std::map<std::string, int>& projectNames) {
    for (const auto& [name, layer] : projectNames)
        if (layer >= 0 && layer < kCount) Names()[name] = layer;
}

int Layers::NameToLayer(const std::string& name) {
    auto it = Names().find(name);
    return it == Names().end() ? -1 : it->second;
}

std::string Layers::LayerToName(int layer) {
    for (const auto& [name, number] : Names())
        if (number == layer) return name;
    return {};
}

int Layers::Read(const Json& value, ReadContext& context) {
    if (value.is_number_integer()) {
        int64_t layer = value.get<int64_t>();
        if (layer < 0 || layer >= kCount) context.Fail("expected a layer from 0 to 31");
        return static_cast<int>(layer);
    }
    if (value.is_string()) {
        int layer = NameToLayer(value.get<std::string>());
        if (layer < 0) context.Fail(fmt::format("unknown layer \"{}\"", value.get<std::string>()));
        return layer;
    }
    codec_detail::Expected(context, "a layer number or name", value);
}

}  // namespace hb
