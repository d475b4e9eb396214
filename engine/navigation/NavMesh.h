#pragma once

#include "engine/math/MathTypes.h"
#include "engine/navigation/NavMeshPath.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hb {

// A built nav mesh and the queries on it. An empty mesh (nothing walkable) answers every query
// with "no point" and "no path".
//
// Points are matched to the mesh in two steps: first within a box around them (kNearExtents),
// then, for destinations and path ends only, anywhere on the mesh. A path is complete when it
// reaches the polygon nearest its end and that end is within the agent radius (plus one
// decimetre) across and half the agent height up or down of the point asked for; a path that
// stops short, or ends at a nearest point further off, is partial.
class NavMesh {
public:
    static constexpr Vec3 kNearExtents{1.0f, 2.0f, 1.0f};

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Takes Detour tile data from the builder or the cache; data that does not hold together
    // (wrong sizes, counts or format) is refused with an error and leaves the mesh empty.
    bool Load(const std::vector<unsigned char>& data, std::string& error);
    void Clear();
    bool empty() const { return !mesh_; }
    const std::vector<unsigned char>& data() const { return data_; }
    int polygonCount() const;

    // The nearest point on the mesh no further than `maxDistance` from `point`.
    std::optional<Vec3> NearestPoint(const Vec3& point, float maxDistance);
    NavMeshPath FindPath(const Vec3& from, const Vec3& to);
    bool IsReachable(const Vec3& from, const Vec3& to);

    // The polygon under or nearest to `point` within `halfExtents`; false when there is none.
    bool Locate(const Vec3& point, const Vec3& halfExtents, dtPolyRef& polygon, Vec3& onMesh);
    // Near the point first, then anywhere on the mesh.
    bool LocateAnywhere(const Vec3& point, dtPolyRef& polygon, Vec3& onMesh);

    // Every polygon's outline in world space, for pictures.
    void ForEachPolygon(const std::function<void(const std::vector<Vec3>& outline)>& visit) const;
    bool Bounds(Vec3& min, Vec3& max) const;

    dtNavMesh* detour() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return filter_; }

private:
    const dtMeshHeader* Header() const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    std::vector<unsigned char> data_;
};

}  // namespace hb
