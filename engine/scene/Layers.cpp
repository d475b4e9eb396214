/*
 * Keeps one process-wide table of layer names, which Configure extends and the lookups and Read
 * share. Configure has to run before data that uses project names is read, or those names are
 * reported as unknown.
 */
#include "engine/scene/Layers.h"

#include "engine/data/Codec.h"

namespace hb {

namespace {
std::map<std::string, int>& Names() {
    static std::map<std::string, int> names{
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    return names;
}
}  // namespace

void Layers::Configure(const std::map<std::string, int>& projectNames) {
    // A name already in the table gets the new number; numbers outside 0 to 31 are skipped
    // silently.
    for (const auto& [name, layer] : projectNames)
        if (layer >= 0 && layer < kCount) Names()[name] = layer;
}

int Layers::NameToLayer(const std::string& name) {
    auto it = Names().find(name);
    return it == Names().end() ? -1 : it->second;
}

std::string Layers::LayerToName(int layer) {
    // The map is sorted by name, so with "Hud" and "UI" both on 5, "Hud" is returned.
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
