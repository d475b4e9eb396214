#pragma once

#include "engine/math/MathTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hb {

class Texture2D;

// The parts of a character that take their own colour; a vertex names one, and the character's
// palette (a row of texels, one a part) colours it.
enum class SkinRegion : uint8_t {
    Shirt,
    Skin,
    Trousers,
    Belt,
    Shoes,
    EyeWhite,
    Eyes,
    Lips,
    Headwear,
    HeadwearTrim,
    Stripe,
};
inline constexpr int kSkinRegionCount = 11;
// Texels in a palette's row: a region's colour is the texel at its index.
inline constexpr int kSkinPaletteWidth = 16;

// One vertex of a skinned mesh, as the GPU reads it: up to four bones move it, by weights that
// sum to 1.
struct SkinnedVertex {
    Vec3 position{0.0f};  // in the rest pose
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
    std::array<uint8_t, 4> bones{};
    SkinRegion region = SkinRegion::Skin;
    std::array<uint8_t, 3> padding{};
};

// Triangles over a skeleton: the vertices stand in the rest pose, in the space of the root bone's
// parent; `bones` names the bones that the vertices' indices refer to, and `inverseBind` takes
// the rest pose into each bone's own space. Triangles wind so that the cross product of their
// first two edges points out of the surface.
struct SkinnedMesh {
    static constexpr int kMaxBones = 24;

    std::vector<SkinnedVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<std::string> bones;
    std::vector<Mat4> inverseBind;
    // No vertex lies further than this from the root bone, however the bones turn.
    float reach = 0.0f;

    // Where `vertex` goes with the bones' skinning matrices (bone to world x inverse bind).
    static Vec3 SkinnedPosition(const SkinnedVertex& vertex, const std::vector<Mat4>& skinning);
};

// A skinned mesh as posed this frame, ready to draw.
struct SkinnedPose {
    std::shared_ptr<const SkinnedMesh> mesh;
    std::vector<Mat4> skinning;  // one a bone of the mesh
    std::shared_ptr<Texture2D> palette;
    // A sphere around the posed mesh, in world space.
    Vec3 centre{0.0f};
    float radius = 0.0f;
};

}  // namespace hb
