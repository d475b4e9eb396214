/*
 * Collects triangles as flat vertex and index lists and turns boxes and capsules into such
 * triangles. The shapes compute their corner points, then pass each triangle through AddFacing
 * with a point inside the solid, which settles the winding; AddTriangle keeps the winding it is
 * given. Vertices are never shared between added triangles, so every triangle brings three of its
 * own. The hash runs over the raw lists, which makes it depend on the order in which shapes were
 * added.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include "engine/math/Mathf.h"

#include <array>
#include <cmath>

namespace hb {

namespace {
constexpr int kCapsuleSegments = 12;
constexpr int kHemisphereRings = 3;

// Projects the point on the segment and clamps the result to its ends. A segment of no length, as
// in a sphere, returns `a` instead of dividing by zero.
Vec3 ClosestOnSegment(const Vec3& point, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float length2 = glm::dot(ab, ab);
    if (length2 <= 0.0f) return a;
    return a + ab * Mathf::Clamp01(glm::dot(point - a, ab) / length2);
}
}  // namespace

int NavMeshGeometry::AddVertex(const Vec3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3 - 1);
}

Vec3 NavMeshGeometry::Vertex(int index) const {
    const float* v = &vertices_[static_cast<size_t>(index) * 3];
    return {v[0], v[1], v[2]};
}

void NavMeshGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    int first = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    indices_.insert(indices_.end(), {first, first + 1, first + 2});
}

// The cross product points out of the side from which a, b, c run counter-clockwise. If it points
// towards `inside`, swapping b and c turns it round. This works for convex shapes, where an inner
// point lies behind every face.
void NavMeshGeometry::AddFacing(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& inside) {
    Vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, normal) <= 1e-12f) return;  // degenerate: a pole of a round shape
    Vec3 centroid = (a + b + c) / 3.0f;
    if (glm::dot(normal, centroid - inside) >= 0.0f) AddTriangle(a, b, c);
    else AddTriangle(a, c, b);
}

void NavMeshGeometry::AddBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z: corner 5 (binary 101) is +x,
        // -y, +z.
        Vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        corners[static_cast<size_t>(i)] = center + rotation * (sign * halfExtents);
    }
    const Vec3& inside = center;
    // Each face by the four corners that share one bit of the corner index.
    static constexpr std::array<std::array<int, 4>, 6> faces{{
        {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}}};
    // The table lists corners in order around each face, so a-b-c and a-c-d cover it without
    // overlap. Their direction does not matter, since AddFacing corrects it.
    for (const auto& face : faces) {
        const Vec3& a = corners[static_cast<size_t>(face[0])];
        const Vec3& b = corners[static_cast<size_t>(face[1])];
        const Vec3& c = corners[static_cast<size_t>(face[2])];
        const Vec3& d = corners[static_cast<size_t>(face[3])];
        AddFacing(a, b, c, inside);
        AddFacing(a, c, d, inside);
    }
}

void NavMeshGeometry::AddCapsule(const Vec3& a, const Vec3& b, float radius) {
    if (radius <= 0.0f) return;
    Vec3 axis = b - a;
    axis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : kUp;
    // The helper direction must not be parallel to the axis, or the cross product would vanish and
    // could not be normalised.
    Vec3 side = std::abs(axis.y) < 0.9f ? kUp : kRight;
    Vec3 u = glm::normalize(glm::cross(axis, side));
    Vec3 v = glm::cross(axis, u);
    // Rings from the pole below `a` to the pole above `b`; the two equators make the cylinder.
    std::vector<std::array<Vec3, kCapsuleSegments>> rings;
    for (int half = 0; half < 2; ++half) {
        const Vec3& centre = half == 0 ? a : b;
        for (int ring = 0; ring <= kHemisphereRings; ++ring) {
            float step = static_cast<float>(half == 0 ? ring : kHemisphereRings + ring);
            // Steps 0 to 3 around `a` give latitudes -90, -60, -30 and 0 degrees; steps 3 to 6
            // around `b` give 0, 30, 60 and 90.
            float latitude = Mathf::kPi * (step / (2.0f * kHemisphereRings) - 0.5f);
            std::array<Vec3, kCapsuleSegments> points;
            for (int s = 0; s < kCapsuleSegments; ++s) {
                float longitude = 2.0f * Mathf::kPi * static_cast<float>(s) / kCapsuleSegments;
                Vec3 around = u * std::cos(longitude) + v * std::sin(longitude);
                points[static_cast<size_t>(s)] =
                    centre + radius * (axis * std::sin(latitude) + around * std::cos(latitude));
            }
            rings.push_back(points);
        }
    }
    // Eight rings make seven bands of twelve quads. In a sphere the two equators coincide, and
    // AddFacing drops the flat band between them.
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (size_t s = 0; s < kCapsuleSegments; ++s) {
            size_t next = (s + 1) % kCapsuleSegments;
            const Vec3& p0 = rings[r][s];
            const Vec3& p1 = rings[r][next];
            const Vec3& p2 = rings[r + 1][next];
            const Vec3& p3 = rings[r + 1][s];
            Vec3 quadCentre = (p0 + p1 + p2 + p3) * 0.25f;
            Vec3 inside = ClosestOnSegment(quadCentre, a, b);
            AddFacing(p0, p1, p2, inside);
            AddFacing(p0, p2, p3, inside);
        }
}

// The offset is taken before the vertices are copied: with 24 vertices already here, index 0 of
// `other` becomes 24. `other` must be a different object, as its lists are read while these grow.
void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    int offset = static_cast<int>(vertices_.size() / 3);
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int index : other.indices_) indices_.push_back(index + offset);
}

bool NavMeshGeometry::Bounds(Vec3& min, Vec3& max) const {
    if (empty()) return false;
    min = max = Vertex(0);
    for (size_t i = 0; i < vertices_.size() / 3; ++i) {
        Vec3 v = Vertex(static_cast<int>(i));
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return true;
}

// Because the running hash is passed in, hashing two blocks in turn equals hashing them joined. A
// size of zero returns `hash` unchanged.
uint64_t NavMeshGeometry::HashBytes(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t NavMeshGeometry::ContentHash() const {
    uint64_t hash = HashBytes(kHashSeed, vertices_.data(), vertices_.size() * sizeof(float));
    return HashBytes(hash, indices_.data(), indices_.size() * sizeof(int));
}

}  // namespace hb
