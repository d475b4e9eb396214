#pragma once

#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace hb {

// The triangles a nav mesh is built from, in world space, each facing out of its solid.
// Recast judges walkable surfaces by their normals, so every shape is wound outwards.
class NavMeshGeometry {
public:
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void AddBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    // A capsule around the segment from `a` to `b`; a sphere when they are equal.
    void AddCapsule(const Vec3& a, const Vec3& b, float radius);
    void Append(const NavMeshGeometry& other);

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& indices() const { return indices_; }      // three per triangle
    size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }
    Vec3 Vertex(int index) const;
    // False when there is no triangle.
    bool Bounds(Vec3& min, Vec3& max) const;
    // Equal for equal triangle lists; used to key the build cache.
    uint64_t ContentHash() const;
    // FNV-1a over `size` bytes, continuing from `hash` (start with kHashSeed).
    static constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;
    static uint64_t HashBytes(uint64_t hash, const void* data, size_t size);

private:
    int AddVertex(const Vec3& v);
    // Adds the triangle wound so that its normal points away from `inside`.
    void AddFacing(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside);

    std::vector<float> vertices_;
    std::vector<int> indices_;
};

}  // namespace hb
