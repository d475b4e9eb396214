#pragma once

#include "engine/scene/LayerTable.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hb {

class ReadContext;

// Layer numbers 0 to 31 and their names: the running runtime's LayerTable. The engine's own
// names are built in; the runtime adds the project's from the "layers" table of
// assets/build.json. Outside a running game the engine's own names and masks are read.
class Layers {
public:
    static constexpr int kCount = LayerTable::kCount;
    static constexpr int kDefault = 0;

    static void Configure(const std::map<std::string, int>& projectNames);
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // A layer number or name in a data file.
    static int Read(const nlohmann::json& value, ReadContext& context);

    // Which layers meet in the physics world (contacts and trigger calls); every pair meets
    // unless ignored. Queries (rays, overlaps) go by their own masks and are not affected.
    // Each entry ignores one layer against every layer in a mask. The physics world reads the
    // table when pairs form, so it is set before a scene's colliders exist.
    using IgnoredCollision = LayerTable::IgnoredCollision;
    static void ConfigureCollisions(const std::vector<IgnoredCollision>& ignored);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // The layers that `layer` meets, as bits.
    static uint32_t CollisionMask(int layer);
};

}  // namespace hb
