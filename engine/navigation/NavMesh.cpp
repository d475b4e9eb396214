/*
 * Owns a Detour mesh and its query object, built together by Load from one block of tile data.
 * Queries first snap world points to polygons through Locate, and FindPath then searches between
 * those polygons and straightens the result into corners. A mesh that is not loaded has no query
 * object, which Locate reports as a plain failure. The polygon count, bounds and outlines are read
 * from tile 0 alone.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshTileCheck.h"

#include <DetourCommon.h>

#include <fmt/format.h>

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>

namespace hb {

namespace {
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 512;
constexpr float kReachSlack = 0.1f;
}  // namespace

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starts at the second corner, so a path with no corner or just one has length 0.
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    data_.clear();
}

bool NavMesh::Load(const std::vector<unsigned char>& data, std::string& error) {
    Clear();
    if (std::string problem = NavMeshTileCheck::Problem(data); !problem.empty()) {
        error = problem;
        return false;
    }
    // The copy comes from dtAlloc because Detour will release it with dtFree. DT_TILE_FREE_DATA
    // hands it to the mesh once init succeeds.
    auto* owned = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::memcpy(owned, data.data(), data.size());
    mesh_ = dtAllocNavMesh();
    if (dtStatusFailed(mesh_->init(owned, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // A failed init has not taken the buffer, so it is freed here. After the later query
        // failure Clear is enough, as the mesh owns it by then.
        dtFree(owned);
        Clear();
        error = "Detour refused the nav mesh data";
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (dtStatusFailed(query_->init(mesh_, kMaxSearchNodes))) {
        Clear();
        error = "Detour could not set up nav mesh queries";
        return false;
    }
    data_ = data;
    return true;
}

const dtMeshHeader* NavMesh::Header() const {
    if (!mesh_) return nullptr;
    // The const pointer picks Detour's public getTile; the other overload is private.
    const dtNavMesh* mesh = mesh_;
    const dtMeshTile* tile = mesh->getTile(0);
    return tile ? tile->header : nullptr;
}

int NavMesh::polygonCount() const {
    const dtMeshHeader* header = Header();
    return header ? header->polyCount : 0;
}

bool NavMesh::Bounds(Vec3& min, Vec3& max) const {
    const dtMeshHeader* header = Header();
    if (!header) return false;
    min = glm::make_vec3(header->bmin);
    max = glm::make_vec3(header->bmax);
    return true;
}

bool NavMesh::Locate(const Vec3& point, const Vec3& halfExtents, dtPolyRef& polygon, Vec3& onMesh) {
    polygon = 0;
    if (!query_) return false;
    float nearest[3];
    // Detour reports success with polygon 0 when the box holds no polygon, so both are tested. On
    // failure onMesh is left unwritten.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter_, &polygon, nearest)) || !polygon)
        return false;
    onMesh = glm::make_vec3(nearest);
    return true;
}

bool NavMesh::LocateAnywhere(const Vec3& point, dtPolyRef& polygon, Vec3& onMesh) {
    if (Locate(point, kNearExtents, polygon, onMesh)) return true;
    Vec3 min, max;
    if (!Bounds(min, max)) return false;
    // A box around the point that covers the whole mesh.
    Vec3 reach = glm::max(glm::abs(max - point), glm::abs(point - min)) + Vec3(1.0f);
    // For a mesh from x = 0 to 10 and a point at x = 15, the reach is max(5, 15) + 1 = 16, so the
    // box spans -1 to 31.
    return Locate(point, reach, polygon, onMesh);
}

std::optional<Vec3> NavMesh::NearestPoint(const Vec3& point, float maxDistance) {
    dtPolyRef polygon;
    Vec3 onMesh;
    if (maxDistance < 0.0f || !Locate(point, Vec3(maxDistance), polygon, onMesh)) return std::nullopt;
    // Locate searches a box, whose corners lie further out than its sides: with a limit of 1, a
    // point offset by (0.9, 0, 0.9) is found but is about 1.27 away.
    if (glm::distance(point, onMesh) > maxDistance) return std::nullopt;
    return onMesh;
}

NavMeshPath NavMesh::FindPath(const Vec3& from, const Vec3& to) {
    NavMeshPath path;
    dtPolyRef startPolygon, endPolygon;
    Vec3 start, end;
    // The start must be near the mesh, while the target may be anywhere and is moved to the mesh;
    // the check at the end notices if it moved too far.
    if (!Locate(from, kNearExtents, startPolygon, start) || !LocateAnywhere(to, endPolygon, end)) return path;

    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int polygonCount = 0;
    dtStatus status = query_->findPath(startPolygon, endPolygon, &start.x, &end.x, &filter_, polygons.data(),
                                       &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return path;
    // The last polygon is compared as well, because a route cut off by the full polygon buffer
    // also stops short of the target.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polygons[static_cast<size_t>(polygonCount - 1)] != endPolygon;
    if (partial) {
        float clamped[3];
        // Moves the end onto the last polygon reached, so that the corners stop where the route
        // does.
        query_->closestPointOnPoly(polygons[static_cast<size_t>(polygonCount - 1)], &end.x, clamped, nullptr);
        end = glm::make_vec3(clamped);
    }

    std::vector<float> corners(kMaxPathPolygons * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polygons.data(), polygonCount, corners.data(),
                                                nullptr, nullptr, &cornerCount, kMaxPathPolygons)))
        return path;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(glm::make_vec3(&corners[static_cast<size_t>(i) * 3]));

    const dtMeshHeader* header = Header();
    Vec2 across{to.x - end.x, to.z - end.z};
    // A target against a wall can lie an agent radius outside a mesh shrunk by that radius. With
    // walkableRadius 0.5, up to 0.6 across still counts as arriving; 0.7 makes the path partial.
    bool endNear = glm::length(across) <= header->walkableRadius + kReachSlack &&
                   std::abs(to.y - end.y) <= header->walkableHeight * 0.5f;
    path.status = partial || !endNear ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path;
}

bool NavMesh::IsReachable(const Vec3& from, const Vec3& to) {
    // Costs a full path search on every call.
    return FindPath(from, to).status == NavMeshPathStatus::PathComplete;
}

void NavMesh::ForEachPolygon(const std::function<void(const std::vector<Vec3>& outline)>& visit) const {
    if (!mesh_) return;
    const dtNavMesh* mesh = mesh_;
    const dtMeshTile* tile = mesh->getTile(0);
    std::vector<Vec3> outline;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        // An off-mesh connection is a link between two points, with no area to outline.
        if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
        outline.clear();
        for (int j = 0; j < poly.vertCount; ++j) outline.push_back(glm::make_vec3(&tile->verts[poly.verts[j] * 3]));
        // The same vector is refilled for the next polygon, so a visitor that keeps an outline
        // must copy it.
        visit(outline);
    }
}

}  // namespace hb
