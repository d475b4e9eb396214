#pragma once

#include "engine/backend/gl/GlMesh.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlShadowMap.h"
#include "engine/backend/gl/GlSkinnedRenderer.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hb {

class Camera;
class Material;
class Scene;
struct DrawItem;
struct RenderQueue;
struct SceneRenderSettings;

// Draws what the main camera sees of a scene (RenderQueue) into the bound framebuffer: one
// directional light with its shadow map, ambient light and fog (RenderSettings), opaque surfaces
// first, then particles and see-through surfaces from far to near.
class GlSceneRenderer {
public:
    struct Stats {
        int drawn = 0;
        int culled = 0;
        int particles = 0;
    };

    // Null with `error` when the shaders do not build.
    static std::unique_ptr<GlSceneRenderer> Create(bool es, std::string& error);
    ~GlSceneRenderer();

    Stats Draw(Scene& scene, int width, int height, GlTextureCache& textures);
    // The sun's depth map is `texels` square (GlShadowMap::kSize unless set) over the same ground.
    void SetShadowMapSize(int texels);

private:
    GlSceneRenderer() = default;
    void DrawShape(const DrawItem& item, GlTextureCache& textures);
    void DrawSkinned(const DrawItem& item, const Material& material, GlTextureCache& textures);
    // The shape's mesh for the size it is drawn at this frame.
    const GlMesh& MeshFor(const DrawItem& item) const;
    // Fills the depth buffer with the rigid shapes that cover much of the screen, before the
    // colours: the surface shader then runs only at their visible pixels.
    void DrawOccluderDepths(const RenderQueue& queue, const Mat4& viewProjection);
    // Switches to `program` unless it is the one in use.
    const GlProgram& Use(const GlProgram& program);
    // The silhouettes of hidden shapes that show through (DrawItem::seeThroughTint).
    void DrawHiddenSilhouettes(const RenderQueue& queue, const Mat4& viewProjection, const Vec3& cameraPosition,
                               const std::map<std::string, float, std::less<>>& globals);
    void DrawParticles(Scene& scene, const Camera& camera, const Mat4& viewProjection,
                       const SceneRenderSettings& settings, Stats& stats);

    std::unique_ptr<GlProgram> surface_;       // textured
    std::unique_ptr<GlProgram> plainSurface_;  // the material's colour alone
    const GlProgram* current_ = nullptr;
    bool es_ = false;
    std::unique_ptr<GlProgram> particles_;
    std::unique_ptr<GlProgram> seeThrough_;
    std::unique_ptr<GlProgram> depthOnly_;
    std::unique_ptr<GlShadowMap> shadows_;
    std::unique_ptr<GlSkinnedRenderer> skinned_;
    std::array<std::unique_ptr<GlMesh>, 5> meshes_;
    // The same shapes with fewer triangles: for the shadow pass, and in view for round shapes
    // drawn small, whose outlines the extra corners would not change by a pixel.
    std::array<std::unique_ptr<GlMesh>, 5> coarseMeshes_;
    float pixelsPerRadian_ = 0.0f;  // this frame's, about the view's centre
    GLuint particleArray_ = 0;
    GLuint particleBuffer_ = 0;
};

}  // namespace hb
