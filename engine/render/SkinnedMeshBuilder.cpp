/*
 * Gathers closed surfaces into one skinned mesh. AddTube does the real work: it places points
 * around each ring, sums face normals, writes vertices through Emit and joins them with triangles.
 * AddEllipsoid only makes rings and passes them to AddTube. All parts append to the same mesh_,
 * and Finish, which needs every vertex in place to measure the reach, comes last and moves the
 * mesh out.
 */
#include "engine/render/SkinnedMeshBuilder.h"

#include "engine/math/Mathf.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace hb {

// Needs at least one ring. An end that is not a pole gets a copy of itself shrunk to its centre,
// which closes the tube with a flat cap.
void SkinnedMeshBuilder::AddTube(std::vector<TubeRing> rings, int segments) {
    if (!rings.front().pole()) {
        TubeRing pole = rings.front();
        pole.width = pole.depth = 0.0f;
        rings.insert(rings.begin(), pole);
    }
    if (!rings.back().pole()) {
        TubeRing pole = rings.back();
        pole.width = pole.depth = 0.0f;
        rings.push_back(pole);
    }
    // The surface as a grid of rings (a pole is a ring of one point), its normals from the faces.
    const size_t count = rings.size();
    std::vector<std::vector<Vec3>> points(count);
    for (size_t r = 0; r < count; ++r) {
        const TubeRing& ring = rings[r];
        if (ring.pole()) {
            points[r] = {ring.centre};
            continue;
        }
        for (int j = 0; j < segments; ++j) {
            // Point 0 lies towards `side` and a quarter turn on lies towards `front`: with 12
            // segments, that is point 3.
            float angle = 2.0f * Mathf::kPi * static_cast<float>(j) / static_cast<float>(segments);
            points[r].push_back(ring.centre + ring.side * (std::cos(angle) * ring.width) +
                                ring.front * (std::sin(angle) * ring.depth));
        }
    }
    std::vector<std::vector<Vec3>> normals(count);
    for (size_t r = 0; r < count; ++r) normals[r].assign(points[r].size(), Vec3(0.0f));
    // Wraps the seam and folds poles: with 12 segments, j = 12 gives point 0 again, and on a pole
    // every j gives its single point.
    auto slot = [&](size_t r, int j) { return static_cast<size_t>(j % segments) % points[r].size(); };
    // Both passes below walk the triangles through this, so the normals come from exactly the
    // faces that are indexed.
    auto eachTriangle = [&](auto&& visit) {
        for (size_t r = 0; r + 1 < count; ++r)
            for (int j = 0; j < segments; ++j) {
                const std::array<std::pair<size_t, size_t>, 4> quad = {
                    std::pair{r, slot(r, j)}, std::pair{r + 1, slot(r + 1, j)}, std::pair{r + 1, slot(r + 1, j + 1)},
                    std::pair{r, slot(r, j + 1)}};
                // With `front` as side x along, this corner order makes the faces point outwards.
                // Where the strip starts at a pole, corners 0 and 3 coincide and only the first
                // triangle is left; where it ends at one, 1 and 2 coincide and only the second is.
                for (const auto& [a, b, c] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
                    const auto& pa = quad[static_cast<size_t>(a)];
                    const auto& pb = quad[static_cast<size_t>(b)];
                    const auto& pc = quad[static_cast<size_t>(c)];
                    if (pa == pb || pb == pc || pa == pc) continue;  // a corner at a pole
                    visit(r, pa, pb, pc);
                }
            }
    };
    eachTriangle([&](size_t, const auto& a, const auto& b, const auto& c) {
        // Left unnormalised, so larger faces weigh more in a corner's normal.
        Vec3 face = glm::cross(points[b.first][b.second] - points[a.first][a.second],
                               points[c.first][c.second] - points[a.first][a.second]);
        for (const auto& corner : {a, b, c}) normals[corner.first][corner.second] += face;
    });

    // A ring where the colour changes is written twice: once in the colour of the stretch before
    // it, once in that of the stretch after, at the same place with the same weights.
    std::vector<std::vector<uint16_t>> before(count);
    std::vector<std::vector<uint16_t>> after(count);
    for (size_t r = 0; r < count; ++r) {
        // A ring's region colours the strip from it to the next ring. The first ring has no strip
        // before it and the last none after, so each takes the colour of the one strip it touches.
        SkinRegion incoming = rings[r > 0 ? r - 1 : 0].region;
        SkinRegion outgoing = rings[r + 1 < count ? r : r - 1].region;
        for (size_t j = 0; j < points[r].size(); ++j) {
            // Where the faces cancel out or have no area, the normal points away from the ring's
            // centre instead; the tiny upward offset gives a pole, which is its own centre, a
            // direction too.
            Vec3 normal = glm::length(normals[r][j]) > 1e-12f ? glm::normalize(normals[r][j])
                                                              : glm::normalize(points[r][j] - rings[r].centre + Vec3(0.0f, 1e-6f, 0.0f));
            uint16_t in = Emit(points[r][j], normal, rings[r], incoming);
            before[r].push_back(in);
            after[r].push_back(incoming == outgoing ? in : Emit(points[r][j], normal, rings[r], outgoing));
        }
    }
    // A strip uses the `after` copy of its first ring and the `before` copy of its second. Both
    // carry the first ring's region, so no triangle mixes two.
    eachTriangle([&](size_t strip, const auto& a, const auto& b, const auto& c) {
        for (const auto& corner : {a, b, c})
            mesh_.indices.push_back(corner.first == strip ? after[corner.first][corner.second] : before[corner.first][corner.second]);
    });
}

// `axis` must have unit length and `sideHint` must not be parallel to it, or no side direction is
// left. `rings` counts the steps from pole to pole, so one more cross-section than that is made.
void SkinnedMeshBuilder::AddEllipsoid(const Vec3& centre, const Vec3& axis, const Vec3& sideHint, float along,
                                      float width, float depth, SkinRegion region, uint8_t bone, int rings,
                                      int segments) {
    Vec3 side = glm::normalize(sideHint - axis * glm::dot(sideHint, axis));
    std::vector<TubeRing> steps;
    for (int k = 0; k <= rings; ++k) {
        // Runs from -90 to 90 degrees: with 10 rings, k = 0 is the pole at -along, k = 5 the
        // widest section and k = 10 the other pole.
        float angle = Mathf::kPi * (static_cast<float>(k) / static_cast<float>(rings) - 0.5f);
        TubeRing ring;
        ring.centre = centre + axis * (along * std::sin(angle));
        ring.side = side;
        ring.front = glm::cross(side, axis);
        // The ends are set to exactly 0, since the cosine of a rounded half pi is not quite 0 and
        // the ring would not count as a pole.
        float across = (k == 0 || k == rings) ? 0.0f : std::cos(angle);
        ring.width = width * across;
        ring.depth = depth * across;
        ring.region = region;
        ring.weights = BoneWeights::Of(bone);
        steps.push_back(ring);
    }
    AddTube(std::move(steps), segments);
}

// Returns the new vertex's index. Indices have 16 bits, so all the parts of one mesh together must
// stay within 65,536 vertices.
uint16_t SkinnedMeshBuilder::Emit(const Vec3& position, const Vec3& normal, const TubeRing& ring, SkinRegion region) {
    SkinnedVertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.weights = ring.weights.weights;
    vertex.bones = ring.weights.bones;
    vertex.region = region;
    mesh_.vertices.push_back(vertex);
    return static_cast<uint16_t>(mesh_.vertices.size() - 1);
}

// `names`, `rest` and `fromRoot` all go by the bone index that the vertices use.
SkinnedMesh SkinnedMeshBuilder::Finish(std::vector<std::string> names, const std::vector<Vec3>& rest,
                                       const std::vector<float>& fromRoot) {
    for (const SkinnedVertex& vertex : mesh_.vertices)
        for (int i = 0; i < 4; ++i) {
            if (vertex.weights[i] <= 0.0f) continue;
            size_t bone = vertex.bones[static_cast<size_t>(i)];
            // Turning bones keeps each length along the chain, so their sum bounds the distance: a
            // bone 0.5 from the root with a vertex 0.1 from it reaches 0.6 at most.
            mesh_.reach = std::max(mesh_.reach, fromRoot[bone] + glm::distance(vertex.position, rest[bone]));
        }
    mesh_.bones = std::move(names);
    // Bones are unrotated at rest, so moving the bone's position to the origin is the whole
    // inverse.
    for (const Vec3& at : rest) mesh_.inverseBind.push_back(glm::translate(Mat4(1.0f), -at));
    return std::move(mesh_);
}

}  // namespace hb
