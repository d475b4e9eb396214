#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/SkinnedMesh.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hb {

// The bones that move a vertex, by shares that sum to 1.
struct BoneWeights {
    std::array<uint8_t, 4> bones{};
    Vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};

    static BoneWeights Of(uint8_t bone) { return {{bone, 0, 0, 0}, Vec4(1.0f, 0.0f, 0.0f, 0.0f)}; }
    // `share` of `to`, the rest of `from`.
    static BoneWeights Blend(uint8_t from, uint8_t to, float share) {
        if (share <= 0.0f) return Of(from);
        if (share >= 1.0f) return Of(to);
        return {{from, to, 0, 0}, Vec4(1.0f - share, share, 0.0f, 0.0f)};
    }
};

// A cross-section of a tube: an ellipse with half-axes `width` along `side` and `depth` along
// `front`, both unit and square to the tube, with front = side x (the way the tube runs). A ring
// of no size is the pole that closes the tube's end.
struct TubeRing {
    Vec3 centre{0.0f};
    Vec3 side{1.0f, 0.0f, 0.0f};
    Vec3 front{0.0f, 0.0f, 1.0f};
    float width = 0.0f;
    float depth = 0.0f;
    SkinRegion region = SkinRegion::Skin;
    BoneWeights weights;

    bool pole() const { return width <= 0.0f && depth <= 0.0f; }
};

// Puts a skinned mesh together from closed surfaces: tubes through rings, and ellipsoids. Normals
// are smooth along each surface; where the region changes from one ring to the next the ring is
// written twice, once in each region, so that no triangle spans two.
class SkinnedMeshBuilder {
public:
    // Joins the rings in order (each the region of the stretch after it); poles close the ends,
    // and an end that is a ring is closed by a pole at its centre.
    void AddTube(std::vector<TubeRing> rings, int segments);
    // An ellipsoid on one bone: half-extents `along` its unit axis and `width`, `depth` across,
    // in `rings` steps from pole to pole.
    void AddEllipsoid(const Vec3& centre, const Vec3& axis, const Vec3& sideHint, float along, float width, float depth,
                      SkinRegion region, uint8_t bone, int rings = 7, int segments = 8);

    // The mesh, its bones named and standing at `rest`; `fromRoot[b]` is how far bone b can be
    // from the root bone (the rest lengths of the bones between them), for the mesh's reach.
    SkinnedMesh Finish(std::vector<std::string> names, const std::vector<Vec3>& rest, const std::vector<float>& fromRoot);

private:
    uint16_t Emit(const Vec3& position, const Vec3& normal, const TubeRing& ring, SkinRegion region);

    SkinnedMesh mesh_;
};

}  // namespace hb
