/*
 * Turns a triangle soup into one packed Detour tile by running Recast's steps in a fixed order,
 * each working on what the one before produced. Input that the voxel grid cannot hold is refused
 * before Recast allocates anything. A failed step returns at once with its name and Recast's last
 * error, and the smart pointers free whatever was built so far. Geometry without bounds or without
 * a walkable polygon gives empty data and no error.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdarg>
#include <cstring>
#include <memory>

namespace hb {

namespace {

// Keeps Recast's last error so that a failed step can say why.
class BuildContext : public rcContext {
public:
    // The base class is constructed with logging on, without which doLog would not be called; the
    // timers are not needed.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // The text is copied because the message is only lent for the call. A later error replaces
        // an earlier one.
        if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<size_t>(length));
    }
};

// Recast objects must go back through the free function of their own type, so there is one
// overload for each and a plain delete will not do.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast's own tuning for house-sized levels: regions below 8 x 8 cells that touch nothing
// are dropped, below 20 x 20 merged into neighbours; outlines within 1.3 cells; polygon edges
// up to 12 m; height detail sampled every 6 cells to within one cell height.
constexpr int kMinRegionSide = 8;
constexpr int kMergeRegionSide = 20;
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kMaxEdgeLength = 12.0f;
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailSampleMaxErrorCells = 1.0f;

// Converts settings in metres to the cell counts Recast expects. Rounding goes against the agent:
// height and radius round up, climb rounds down. With cells 0.3 m high, a 2 m agent needs 7 cells
// of headroom (6.67 rounded up) and a 0.4 m climb allows 1 cell (1.33 rounded down).
rcConfig MakeConfig(const NavMeshSettings& settings, const Vec3& min, const Vec3& max) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    // A little slack so that a radius that is a whole number of cells does not round up.
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs - 1e-3f));
    // In cells: 12 m at a cell size of 0.25 m gives 48.
    config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config.cs);
    config.maxSimplificationError = kMaxSimplificationError;
    // Region limits are areas, so the sides are squared: 64 cells to be kept, 400 to stay
    // unmerged.
    config.minRegionArea = kMinRegionSide * kMinRegionSide;
    config.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
    config.maxVertsPerPoly = kVertsPerPoly;
    // Unlike the limits above, the two detail values are in metres: 6 cells of 0.25 m give a
    // sample every 1.5 m.
    config.detailSampleDist = kDetailSampleCells * config.cs;
    config.detailSampleMaxError = kDetailSampleMaxErrorCells * config.ch;
    for (int axis = 0; axis < 3; ++axis) {
        config.bmin[axis] = min[axis];
        config.bmax[axis] = max[axis];
    }
    // Room above the highest surface for an agent to stand on it.
    config.bmax[1] += settings.agentHeight;
    return config;
}

// Recast voxelises into a grid of whole cells and writes outside its spans when the geometry is
// narrower than one cell, or when floats so far from the origin cannot tell one cell from the
// next; such geometry is refused before Recast sees it.
std::string GridProblem(const Vec3& min, const Vec3& max, const NavMeshSettings& settings) {
    // Written as "not above 0" so that a NaN setting is refused too.
    if (!(settings.cellSize > 0.0f) || !(settings.cellHeight > 0.0f))
        return fmt::format("the cell size {} m and height {} m must be above 0", settings.cellSize, settings.cellHeight);
    Vec3 extent = max - min;
    // Only x and z are tested, since a flat floor has no extent in y and is still valid.
    if (extent.x < settings.cellSize || extent.z < settings.cellSize)
        return fmt::format("the geometry spans {} x {} m, narrower than one cell of {} m", extent.x, extent.z,
                           settings.cellSize);
    float farthest = 0.0f;
    for (int axis = 0; axis < 3; ++axis) farthest = std::max({farthest, std::fabs(min[axis]), std::fabs(max[axis])});
    // The gap between neighbouring floats grows with their size. At 1,000,000 m it is 0.0625 m,
    // and a cell must span at least four gaps, so cells of 0.2 m are refused there and cells of
    // 0.25 m pass.
    float spacing = std::nextafter(farthest, std::numeric_limits<float>::infinity()) - farthest;
    if (spacing * 4.0f > std::min(settings.cellSize, settings.cellHeight))
        return fmt::format("the geometry reaches {} m from the origin, where floats are {} m apart; cells of {} m "
                           "cannot be told apart there",
                           farthest, spacing, std::min(settings.cellSize, settings.cellHeight));
    return {};
}

std::string Failed(const char* step, const BuildContext& context) {
    return context.lastError.empty() ? fmt::format("{} failed", step)
                                     : fmt::format("{} failed: {}", step, context.lastError);
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    NavMeshBuildResult result;
    Vec3 min, max;
    if (!geometry.Bounds(min, max)) return result;
    Vec3 extent = max - min;
    // Must come before the size limits: comparisons with NaN are false, so a NaN extent would pass
    // them.
    if (!std::isfinite(extent.x) || !std::isfinite(extent.y) || !std::isfinite(extent.z)) {
        result.error = "the geometry has a vertex that is not a finite number";
        return result;
    }
    // Compared as floats before the extent becomes an integer cell count. At 0.2 m a cell, the
    // limit of 2048 cells is about 409 m a side.
    if (extent.x / settings.cellSize > kMaxGridCells || extent.z / settings.cellSize > kMaxGridCells) {
        result.error = fmt::format("the geometry spans {:.1f} x {:.1f} m, more than {} cells of {} m a side; "
                                   "raise the cell size",
                                   extent.x, extent.z, kMaxGridCells, settings.cellSize);
        return result;
    }

    if (std::string problem = GridProblem(min, max, settings); !problem.empty()) {
        result.error = problem;
        return result;
    }

    rcConfig config = MakeConfig(settings, min, max);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    if (config.width < 1 || config.height < 1) {
        result.error = fmt::format("the geometry spans {} x {} m, narrower than one cell of {} m", extent.x, extent.z,
                                   settings.cellSize);
        return result;
    }
    BuildContext context;

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch)) {
        result.error = Failed("creating the voxel grid", context);
        return result;
    }
    const float* vertices = geometry.vertices().data();
    int vertexCount = static_cast<int>(geometry.vertices().size() / 3);
    const int* triangles = geometry.indices().data();
    int triangleCount = static_cast<int>(geometry.triangleCount());
    // Every triangle starts as not walkable, and the call below marks only those within the slope
    // limit. Steep ones are still voxelised, so walls and ceilings block the space they fill.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, triangles, triangleCount,
                            areas.data());
    // The climb serves as a merge limit here: where spans in a column merge with tops that close
    // together, the walkable mark is kept.
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount, *solid,
                              config.walkableClimb)) {
        result.error = Failed("voxelising the triangles", context);
        return result;
    }
    // The order matters. The first filter makes low obstacles such as kerbs walkable when they are
    // within the climb; the other two then take away ledges and places with too little headroom,
    // and must have the last word.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
        result.error = Failed("compacting the voxel grid", context);
        return result;
    }
    // The compact grid replaces the voxel grid from here on, so its memory is released before the
    // later steps allocate theirs.
    solid.reset();
    // Erosion draws the walkable area back from walls and drops by the agent's radius, so that the
    // agent's centre may follow a polygon's edge. It has to precede the regions, which are grown
    // from the distance field of what is left. The border size is 0 because a single tile has no
    // neighbours to overlap.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        result.error = Failed("splitting the walkable area into regions", context);
        return result;
    }

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen,
                                      *contours)) {
        result.error = Failed("tracing the region outlines", context);
        return result;
    }
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
        result.error = Failed("making polygons", context);
        return result;
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Samples heights from the compact grid, which therefore has to live until this step.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        result.error = Failed("making the height detail", context);
        return result;
    }
    // Nothing walkable is not a failure: ok() stays true and the data stays empty.
    if (polygons->npolys == 0) return result;
    // Polygons refer to vertices by 16-bit index, with 0xffff set aside as a null mark. Testing
    // here gives an error that names the remedy, where Detour would only report failure.
    if (polygons->nverts >= 0xffff) {
        result.error = fmt::format("the mesh has {} vertices, more than one tile holds; raise the cell size",
                                   polygons->nverts);
        return result;
    }
    // Done before packing, since Detour copies areas and flags into the tile as they stand.
    for (int i = 0; i < polygons->npolys; ++i) {
        if (polygons->areas[i] != RC_WALKABLE_AREA) continue;
        polygons->areas[i] = kNavAreaGround;
        polygons->flags[i] = kNavFlagWalk;
    }

    dtNavMeshCreateParams params{};
    // The parameters only borrow these arrays, so the polygon and detail meshes must stay alive
    // until the tile has been created.
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's size in metres, hence the settings themselves and not the rounded
    // cell counts in the config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    std::memcpy(params.bmin, polygons->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polygons->bmax, sizeof(params.bmax));
    params.cs = config.cs;
    params.ch = config.ch;
    // The bounding volume tree lets box queries skip most polygons in a large tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        result.error = "packing the polygons for Detour failed";
        return result;
    }
    // Detour allocated the buffer, so it is copied into the result and handed back through dtFree.
    result.data.assign(data, data + size);
    dtFree(data);
    result.polygonCount = polygons->npolys;
    return result;
}

}  // namespace hb
