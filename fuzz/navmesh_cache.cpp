// The nav-mesh cache reader on arbitrary tile data, packed into a cache file with a correct
// header and checksum, as someone who edits the file would. Beyond not crashing: rejected data
// says why; accepted data answers queries with points on the mesh and carries a crowd of agents
// across it for a second.
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kKey = 42;

bool Finite(const hb::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Explore(hb::NavMesh& mesh) {
    hb::Vec3 min, max;
    if (!mesh.Bounds(min, max)) __builtin_trap();
    hb::Vec3 centre = (min + max) * 0.5f;
    std::vector<hb::Vec3> corners{min, max, centre, {min.x, centre.y, max.z}, {max.x, centre.y, min.z}};
    for (const hb::Vec3& from : corners) {
        std::optional<hb::Vec3> near = mesh.NearestPoint(from, 1e3f);
        if (near && !Finite(*near)) __builtin_trap();
        for (const hb::Vec3& to : corners) {
            hb::NavMeshPath path = mesh.FindPath(from, to);
            for (const hb::Vec3& corner : path.corners)
                if (!Finite(corner)) __builtin_trap();
        }
    }
    mesh.ForEachPolygon([](const std::vector<hb::Vec3>& outline) {
        if (outline.size() < 3) __builtin_trap();
    });

    hb::NavCrowd crowd;
    if (!crowd.Init(mesh, 4, 0.5f)) return;
    std::vector<int> agents;
    for (const hb::Vec3& at : corners)
        if (int id = crowd.Add(at, {}); id >= 0) agents.push_back(id);
    for (int id : agents) {
        dtPolyRef polygon;
        hb::Vec3 onMesh;
        if (mesh.LocateAnywhere(corners[static_cast<size_t>(id) % corners.size()], polygon, onMesh))
            crowd.SetTarget(id, polygon, onMesh);
    }
    for (int frame = 0; frame < 30; ++frame) crowd.Update(1.0f / 30.0f);
    for (int id : agents)
        if (!Finite(crowd.Position(id))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> tile(data, data + size);
    std::string problem;
    std::optional<std::vector<unsigned char>> read = hb::NavMeshCache::Parse(hb::NavMeshCache::Pack(kKey, tile), kKey, problem);
    if (!read || *read != tile) __builtin_trap();  // the header checks pass for a packed file
    hb::NavMesh mesh;
    if (!mesh.Load(*read, problem)) {
        if (problem.empty() || !mesh.empty()) __builtin_trap();
        return 0;
    }
    Explore(mesh);
    return 0;
}
