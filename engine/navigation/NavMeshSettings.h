#pragma once

#include "engine/data/Codec.h"

#include <cstdint>
#include <string>

namespace hb {

class Scene;

// A set of physics layers, written in data as a list of layer names or numbers.
struct LayerSet {
    uint32_t mask = 0xFFFFFFFFu;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }
};

template <>
struct Codec<LayerSet> : PlainCopy<LayerSet> {
    static void Read(const Json& value, LayerSet& out, ReadContext& context);
    static Json Write(const LayerSet& value);
};

// How a scene's nav mesh is built, from the "navigation" object of the scene's settings:
//
//   "settings": {"navigation": {"agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.4,
//                               "agentSlope": 45, "cellSize": 0.15, "cellHeight": 0.02,
//                               "walkableLayers": ["Default", 12], "cache": true}}
//
// Every key is optional. Distances are in metres, the slope in degrees. Static colliders on
// the walkable layers (all layers unless given) make the mesh; colliders on other layers are
// left out entirely, as if they were not there. With "cache" the build is kept in the data
// folder and reused while the scene's geometry and these settings stay the same.
struct NavMeshSettings {
    HB_RECORD(NavMeshSettings)

    static void Describe(TypeBuilder<NavMeshSettings>& type);

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.15f;
    float cellHeight = 0.02f;
    LayerSet walkableLayers;
    bool cache = false;

    // The scene's settings; a "navigation" object that does not fit gets an error line naming
    // the scene and the place in it, and the defaults are used instead.
    static NavMeshSettings FromScene(const Scene& scene);
    // Throws DataError (through the context) when a value is out of range.
    static NavMeshSettings Read(const Json& navigation, ReadContext& context);
};

}  // namespace hb
