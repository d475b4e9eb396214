#include "engine/navigation/NavMeshTileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <fmt/format.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace hb {

namespace {

// Coordinates may stray this far outside the tile's bounds (detail heights are sampled, not
// clipped); anything further was not written by the builder.
constexpr float kBoundsSlack = 1.0f;
// No level reaches this far from the origin (the builder refuses geometry where cells lose
// their precision long before); beyond it squared distances overflow and Detour's nearest-point
// searches find nothing, which it does not expect.
constexpr float kFarthest = 1e6f;
// Polygon and vertex indices are 16-bit in the tile; the other counts get a generous cap.
constexpr int kMaxPolygons = 0xffff;
constexpr int kMaxCount = 1 << 24;

size_t Part(size_t element, int count) { return static_cast<size_t>(dtAlign4(static_cast<int>(element) * count)); }

// Where each array of the tile starts, as Detour lays them out.
struct Layout {
    size_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;

    explicit Layout(const dtMeshHeader& h) {
        verts = Part(sizeof(dtMeshHeader), 1);
        polys = verts + Part(sizeof(float) * 3, h.vertCount);
        links = polys + Part(sizeof(dtPoly), h.polyCount);
        detailMeshes = links + Part(sizeof(dtLink), h.maxLinkCount);
        detailVerts = detailMeshes + Part(sizeof(dtPolyDetail), h.detailMeshCount);
        detailTris = detailVerts + Part(sizeof(float) * 3, h.detailVertCount);
        bvTree = detailTris + Part(4, h.detailTriCount);
        offMesh = bvTree + Part(sizeof(dtBVNode), h.bvNodeCount);
        end = offMesh + Part(sizeof(dtOffMeshConnection), h.offMeshConCount);
    }
};

template <class T>
T At(const std::vector<unsigned char>& data, size_t offset, int index) {
    T value;
    std::memcpy(&value, data.data() + offset + sizeof(T) * static_cast<size_t>(index), sizeof(T));
    return value;
}

std::string CountsProblem(const dtMeshHeader& h) {
    for (int count : {h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount, h.bvNodeCount,
                      h.offMeshConCount})
        if (count < 0 || count > kMaxCount) return "a count in its header is out of range";
    if (h.polyCount <= 0 || h.polyCount > kMaxPolygons || h.vertCount <= 0 || h.vertCount > kMaxPolygons)
        return "its polygon or vertex count is out of range";
    // Detour builds the link free list from the last link down; with no links it writes before them.
    if (h.maxLinkCount < 1) return "it has room for no links";
    if (h.detailMeshCount != h.polyCount) return "it has not one height detail per polygon";
    if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return "it has off-mesh connections";
    if (h.bvNodeCount > 2 * h.polyCount) return "its bounding-volume tree is larger than its polygons need";
    // One tile at the origin of the tile grid is all the builder makes.
    if (h.x != 0 || h.y != 0 || h.layer != 0) return "it is not the tile at the origin";
    return {};
}

std::string HeaderNumbersProblem(const dtMeshHeader& h) {
    for (float value : {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor})
        if (!std::isfinite(value) || value < 0.0f) return "an agent size or the bounds scale is not a finite number";
    if (!(h.bvQuantFactor > 0.0f)) return "its bounds scale is 0";
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::fabs(h.bmin[axis]) <= kFarthest) || !(std::fabs(h.bmax[axis]) <= kFarthest))
            return "its bounds are not finite or lie too far from the origin";
        if (!(h.bmin[axis] <= h.bmax[axis])) return "its bounds are inside out";
    }
    // Detour divides by the tile's width and depth to find the tile under a point.
    if (!(h.bmax[0] > h.bmin[0]) || !(h.bmax[2] > h.bmin[2])) return "its bounds have no width";
    return {};
}

bool Inside(const float* v, const dtMeshHeader& h) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(v[axis])) return false;
        if (v[axis] < h.bmin[axis] - kBoundsSlack || v[axis] > h.bmax[axis] + kBoundsSlack) return false;
    }
    return true;
}

std::string VerticesProblem(const std::vector<unsigned char>& data, size_t offset, int count, const dtMeshHeader& h,
                            const char* what) {
    for (int i = 0; i < count; ++i) {
        float v[3];
        std::memcpy(v, data.data() + offset + sizeof(v) * static_cast<size_t>(i), sizeof(v));
        if (!Inside(v, h)) return fmt::format("{} {} is not a finite point inside its bounds", what, i);
    }
    return {};
}

bool NeighbourFits(unsigned short neighbour, int polyCount) {
    if (neighbour == 0) return true;
    // Links to other tiles name a side, 0 to 7.
    if (neighbour & DT_EXT_LINK) return (neighbour & ~DT_EXT_LINK) <= 7;
    return neighbour <= polyCount;  // the polygon's index plus one
}

// Turn at corner b of a -> b -> c seen from above: positive one way, negative the other.
float Turn(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c) {
    return (b[0] - a[0]) * (c[2] - b[2]) - (b[2] - a[2]) * (c[0] - b[0]);
}

// Detour walks a ray across the mesh from polygon to polygon through shared edges, with no
// bound on its steps. It ends because each polygon is convex, all turn the same way and a
// neighbour across an edge shares that edge; data that breaks any of this can send it round in
// circles for ever.
std::string ShapeProblem(const std::vector<unsigned char>& data, const Layout& layout, const dtMeshHeader& h) {
    auto vertex = [&](unsigned short index) { return At<std::array<float, 3>>(data, layout.verts, index); };
    int orientation = 0;
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly = At<dtPoly>(data, layout.polys, i);
        int n = poly.vertCount;
        for (int j = 0; j < n; ++j) {
            float turn = Turn(vertex(poly.verts[j]), vertex(poly.verts[(j + 1) % n]), vertex(poly.verts[(j + 2) % n]));
            int sign = turn > 0.0f ? 1 : (turn < 0.0f ? -1 : 0);
            if (sign == 0) continue;
            if (orientation == 0) orientation = sign;
            if (sign != orientation) return fmt::format("polygon {} is not convex or turns the wrong way", i);
        }
    }
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly = At<dtPoly>(data, layout.polys, i);
        int n = poly.vertCount;
        for (int j = 0; j < n; ++j) {
            unsigned short neighbour = poly.neis[j];
            if (neighbour == 0 || (neighbour & DT_EXT_LINK)) continue;
            if (neighbour - 1 == i) return fmt::format("polygon {} is its own neighbour", i);
            dtPoly other = At<dtPoly>(data, layout.polys, neighbour - 1);
            unsigned short a = poly.verts[j], b = poly.verts[(j + 1) % n];
            bool shared = false;
            for (int k = 0; k < other.vertCount && !shared; ++k)
                shared = other.neis[k] == i + 1 && other.verts[k] == b && other.verts[(k + 1) % other.vertCount] == a;
            if (!shared) return fmt::format("polygon {} and its neighbour {} do not share their edge", i, neighbour - 1);
        }
    }
    return {};
}

std::string PolygonsProblem(const std::vector<unsigned char>& data, const Layout& layout, const dtMeshHeader& h) {
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly = At<dtPoly>(data, layout.polys, i);
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return fmt::format("polygon {} has {} corners", i, poly.vertCount);
        if (poly.getType() != DT_POLYTYPE_GROUND) return fmt::format("polygon {} is not a ground polygon", i);
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount) return fmt::format("polygon {} names a vertex that does not exist", i);
            if (!NeighbourFits(poly.neis[j], h.polyCount))
                return fmt::format("polygon {} names a neighbour that does not exist", i);
        }
        dtPolyDetail detail = At<dtPolyDetail>(data, layout.detailMeshes, i);
        if (uint64_t{detail.vertBase} + detail.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
            uint64_t{detail.triBase} + detail.triCount > static_cast<uint64_t>(h.detailTriCount))
            return fmt::format("the height detail of polygon {} lies outside the tile", i);
        // A detail triangle's corner is one of the polygon's vertices or one of its detail vertices.
        // The nearest point on a polygon is sought along the triangles' edges marked as the
        // polygon's outline; Detour assumes there is at least one.
        int corners = poly.vertCount + detail.vertCount;
        bool outlined = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = data.data() + layout.detailTris + 4 * (size_t{detail.triBase} + static_cast<size_t>(t));
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= corners) return fmt::format("a height triangle of polygon {} names a corner that does not exist", i);
                if (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) outlined = true;
            }
        }
        if (!outlined) return fmt::format("the height triangles of polygon {} have no outline", i);
    }
    return {};
}

// The tree is walked front to back: a leaf names a polygon, any other node the number of nodes
// to skip when the query misses it.
std::string BoundingTreeProblem(const std::vector<unsigned char>& data, const Layout& layout, const dtMeshHeader& h) {
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode node = At<dtBVNode>(data, layout.bvTree, i);
        if (node.i >= 0 ? node.i >= h.polyCount : (node.i == INT_MIN || -node.i > h.bvNodeCount - i))
            return fmt::format("bounding-volume node {} leads outside the tile", i);
        for (int axis = 0; axis < 3; ++axis)
            if (node.bmin[axis] > node.bmax[axis]) return fmt::format("bounding-volume node {} is inside out", i);
    }
    return {};
}

}  // namespace

std::string NavMeshTileCheck::Problem(const std::vector<unsigned char>& data) {
    if (data.size() < sizeof(dtMeshHeader)) return fmt::format("nav mesh data of {} bytes is too short", data.size());
    dtMeshHeader header;
    std::memcpy(&header, data.data(), sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
        return "nav mesh data has the wrong format or version";
    std::string problem = CountsProblem(header);
    if (problem.empty()) problem = HeaderNumbersProblem(header);
    if (problem.empty() && Layout(header).end != data.size()) problem = "its counts and size do not agree";
    if (!problem.empty()) return "nav mesh data is damaged: " + problem;
    Layout layout(header);
    problem = VerticesProblem(data, layout.verts, header.vertCount, header, "vertex");
    if (problem.empty()) problem = VerticesProblem(data, layout.detailVerts, header.detailVertCount, header, "detail vertex");
    if (problem.empty()) problem = PolygonsProblem(data, layout, header);
    if (problem.empty()) problem = ShapeProblem(data, layout, header);
    if (problem.empty()) problem = BoundingTreeProblem(data, layout, header);
    return problem.empty() ? problem : "nav mesh data is damaged: " + problem;
}

}  // namespace hb
