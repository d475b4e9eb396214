#pragma once

#include "engine/backend/gl/GlMesh.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/math/MathTypes.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace hb {

struct DrawItem;
class GlSkinnedRenderer;

// The directional light's depth map: one square depth texture, drawn from the light with an
// orthographic box centred on what the camera looks at, and sampled by the surface shader with
// one filtered hardware comparison, so shadow edges are soft. The box moves in whole texels, so
// that standing shadows do not crawl as the camera moves or turns.
//
// The depths of rigid shapes that stand still are kept in a map of their own, drawn again only
// when the box moves or one of them does; each frame starts from a copy of it and adds what
// moves: characters' bodies, and shapes that moved since the last frame (a door, a carried gun).
class GlShadowMap {
public:
    static constexpr int kSize = 1024;
    // Metres covered either side of the focus: small enough that near the camera, at 1280 x 720,
    // an edge's texel steps stay within 2 pixels of the true edge; large enough for the rooms in view.
    static constexpr float kHalfExtent = 12.0f;

    // A map of `size` texels square over the same ground. Null with `error` when the depth
    // program does not build or the framebuffer is incomplete.
    static std::unique_ptr<GlShadowMap> Create(bool es, std::string& error, int size = kSize);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Draws those of `casters` that reach into the map and returns the matrix from world space to
    // the map's texture space (x, y in 0..1, z the depth). Leaves the framebuffer and viewport as
    // found.
    Mat4 Render(const std::vector<DrawItem>& casters, const std::array<std::unique_ptr<GlMesh>, 5>& meshes,
                GlSkinnedRenderer& skinned, const Vec3& lightDirection, const Vec3& focus);
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    struct RigidCaster {
        PrimitiveType mesh;
        Mat4 matrix;
        bool operator==(const RigidCaster&) const = default;
    };
    struct RigidCasterHash {
        size_t operator()(const RigidCaster& caster) const;
    };
    using RigidCasters = std::unordered_set<RigidCaster, RigidCasterHash>;

    GlShadowMap() = default;
    // A depth texture `size_` texels square and a framebuffer drawing into it.
    bool CreateTarget(GLuint& texture, GLuint& framebuffer) const;
    void DrawRigidCasters(RigidCasters rigid, const std::array<std::unique_ptr<GlMesh>, 5>& meshes,
                          const Mat4& lightViewProjection);
    void DrawRigid(const RigidCaster& caster, const std::array<std::unique_ptr<GlMesh>, 5>& meshes) const;
    // Whether a bounding sphere reaches into the light's box about `centre` (light space).
    static bool InBox(const Mat4& view, const Vec3& centre, const DrawItem& item);

    std::unique_ptr<GlProgram> depth_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    GLuint keptTexture_ = 0;
    GLuint keptFramebuffer_ = 0;
    Mat4 keptLightViewProjection_{0.0f};
    RigidCasters kept_;      // drawn into the kept map
    RigidCasters previous_;  // the last frame's
    int size_ = kSize;
};

}  // namespace hb
