#pragma once

#include "engine/backend/gl/GlMesh.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace hb {

class Camera;
class MeshRenderer;
class Scene;
struct SceneRenderSettings;

// Draws a scene's mesh renderers and particles from its main camera into the bound framebuffer:
// one directional light, ambient light and fog (RenderSettings), opaque surfaces first, then
// particles and see-through surfaces from far to near. A renderer is left out when its sphere
// lies outside the view, or beyond its layer's cull distance (the camera's far plane when that
// is 0), measured from the camera (spherical culling) or along its view.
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

    // Whether the camera would draw a sphere at `center` with `radius` on `layer` (tests).
    static bool Visible(const Camera& camera, const Mat4& viewProjection, const Vec3& center, float radius, int layer);
    static Mat4 ViewProjection(const Camera& camera, float aspect);

private:
    GlSceneRenderer() = default;
    void DrawRenderer(const MeshRenderer& renderer, GlTextureCache& textures);
    void DrawParticles(Scene& scene, const Camera& camera, const Mat4& viewProjection,
                       const SceneRenderSettings& settings, Stats& stats);

    std::unique_ptr<GlProgram> surface_;
    std::unique_ptr<GlProgram> particles_;
    std::array<std::unique_ptr<GlMesh>, 5> meshes_;
    GLuint particleArray_ = 0;
    GLuint particleBuffer_ = 0;
};

}  // namespace hb
