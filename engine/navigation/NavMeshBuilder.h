#pragma once

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

#include <string>
#include <vector>

namespace hb {

// Area and flag values written on every polygon. Detour's default query filter only passes
// polygons with some flag set, and Recast leaves flags at 0, so the builder sets them.
enum NavArea : unsigned char { kNavAreaGround = 0 };
enum NavPolyFlags : unsigned short { kNavFlagWalk = 0x01 };

// What one build made: Detour tile data ready for NavMesh::Load, or nothing.
struct NavMeshBuildResult {
    std::vector<unsigned char> data;  // empty when there is no walkable polygon or on error
    int polygonCount = 0;
    std::string error;  // set when the geometry could not be built at all

    bool ok() const { return error.empty(); }
};

// Builds one Detour tile from triangles with Recast: voxelise, keep what an agent of the
// settings' size can stand on, split into regions, trace and simplify their outlines, make
// convex polygons and a height detail mesh, and mark every polygon walkable.
class NavMeshBuilder {
public:
    // The largest grid side, in cells; larger scenes need a coarser cell size.
    static constexpr int kMaxGridCells = 2048;

    static NavMeshBuildResult Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
};

}  // namespace hb
