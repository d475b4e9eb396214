/*
 * Draws a scene from its main camera into the framebuffer that the caller has bound. The shapes
 * are gathered and split into a queue, the shadow map is rendered first because the lit programs
 * sample it, and the frame is then cleared and filled in order: depths of large opaque shapes,
 * opaque colours, particles, transparent shapes, and tints for hidden shapes. The passes rely on
 * GL state left by earlier ones, so their order matters. The scale in pixels per radian, worked
 * out once per draw, decides both the mesh detail and which shapes get a depth pass.
 */
#include "engine/backend/gl/GlSceneRenderer.h"

#include "engine/backend/gl/GlShaders.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace hb {

namespace {

struct ParticleVertex {
    Vec3 position;
    Vec2 corner;
    Vec4 color;
};

Vec3 Rgb(const Vec4& color) { return Vec3(color.x, color.y, color.z); }

constexpr const char* kSeeThroughValue = "SeeThroughVal";
// Round shapes whose bounding sphere spans less than this radius on screen take the coarse mesh:
// its outline then strays from the fine one's by about a pixel.
constexpr float kCoarseBelowPixels = 32.0f;
// Shapes whose bounding sphere spans more than this radius on screen have their depths drawn
// first: walls, floors and ceilings near the view, which hide most of what lies behind them.
constexpr float kOccluderAbovePixels = 240.0f;

}  // namespace

std::unique_ptr<GlSceneRenderer> GlSceneRenderer::Create(bool es, std::string& error) {
    std::unique_ptr<GlSceneRenderer> renderer(new GlSceneRenderer());
    renderer->surface_ = GlProgram::Build(gl_shaders::SurfaceVertex(), gl_shaders::SurfaceFragment(true), es, error);
    if (!renderer->surface_) return nullptr;
    renderer->plainSurface_ = GlProgram::Build(gl_shaders::SurfaceVertex(), gl_shaders::SurfaceFragment(false), es, error);
    if (!renderer->plainSurface_) return nullptr;
    renderer->particles_ =
        GlProgram::Build(gl_shaders::WithPrelude(gl_shaders::kFogPrelude, gl_shaders::kParticleVertex),
                         gl_shaders::kParticleFragment, es, error);
    if (!renderer->particles_) return nullptr;
    renderer->seeThrough_ = GlProgram::Build(gl_shaders::SurfaceVertex(), gl_shaders::kSeeThroughFragment, es, error);
    if (!renderer->seeThrough_) return nullptr;
    renderer->depthOnly_ = GlProgram::Build(gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, es, error);
    if (!renderer->depthOnly_) return nullptr;
    renderer->skinned_ = GlSkinnedRenderer::Create(es, error);
    if (!renderer->skinned_) return nullptr;
    // Has to precede SetShadowMapSize, which hands this flag to the shadow map.
    renderer->es_ = es;
    renderer->SetShadowMapSize(GlShadowMap::kSize);
    // The slot equals the enum's value, as MeshFor casts an item's mesh back to an index; both
    // arrays need a mesh in each slot.
    for (int type = 0; type < 5; ++type) {
        auto shape = static_cast<PrimitiveType>(type);
        renderer->meshes_[static_cast<size_t>(type)] = std::make_unique<GlMesh>(PrimitiveGeometry::Make(shape));
        renderer->coarseMeshes_[static_cast<size_t>(type)] =
            std::make_unique<GlMesh>(PrimitiveGeometry::Make(shape, PrimitiveGeometry::kCoarseSegments));
    }

    // The attribute pointers refer to the buffer's name, so they stay valid when DrawParticles
    // gives that buffer new storage.
    glGenVertexArrays(1, &renderer->particleArray_);
    glBindVertexArray(renderer->particleArray_);
    glGenBuffers(1, &renderer->particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->particleBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glBindVertexArray(0);
    return renderer;
}

// A driver that cannot make the depth map still draws the game, without shadows.
void GlSceneRenderer::SetShadowMapSize(int texels) {
    if (shadows_ && shadows_->size() == texels) return;
    // The old map goes first, so the two never take up GPU memory together. If creation fails the
    // pointer stays null, which Draw takes as no shadows, and a later call tries again even with
    // the same size.
    shadows_.reset();
    std::string error;
    shadows_ = GlShadowMap::Create(es_, error, texels);
    if (!shadows_) Log::Error("No shadows: {}", error);
}

GlSceneRenderer::~GlSceneRenderer() {
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleArray_);
}

GlSceneRenderer::Stats GlSceneRenderer::Draw(Scene& scene, int width, int height, GlTextureCache& textures) {
    Stats stats;
    const RenderSystem& render = Runtime::Current().GetSystem<RenderSystem>();
    const SceneRenderSettings& settings = render.settings;
    // Fog fades surfaces towards the fog colour, so the empty background takes it too and distant
    // shapes blend into it.
    Vec4 background = settings.fog ? settings.fogColor : settings.backgroundColor;
    auto clear = [&] {
        glViewport(0, 0, width, height);
        glClearColor(background.x, background.y, background.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    Camera* camera = Camera::main();
    if (!camera) {
        clear();
        return stats;
    }

    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    Mat4 viewProjection = RenderQueue::ViewProjection(*camera, aspect);
    Vec3 cameraPosition = camera->transform().position();
    // A view 720 pixels high with a 60 degree field gives 360 / tan(30 degrees), about 624: a
    // sphere of radius 1 at distance 10 then spans a radius of about 62 pixels. The figure is an
    // approximation that fits best near the middle of the view.
    pixelsPerRadian_ = static_cast<float>(height) * 0.5f / std::tan(camera->fieldOfView * Mathf::kDeg2Rad * 0.5f);
    std::vector<DrawItem> shapes = RenderQueue::Gather(scene);
    RenderQueue queue = RenderQueue::Collect(shapes, *camera, aspect);
    stats.culled = queue.culled;
    stats.drawn = static_cast<int>(queue.opaque.size() + queue.transparent.size());

    // A fallback, so that the shaders get a unit vector even without a light; its colour stays
    // zero. The first enabled light replaces both, and further lights are not looked at.
    Vec3 lightDirection = Vector::Normalized(Vec3(0.3f, -1.0f, 0.4f));
    Vec3 lightColor(0.0f);
    bool sunlit = false;
    for (const Light* light : scene.FindObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        lightDirection = light->transform().forward();
        lightColor = Rgb(light->color) * light->intensity;
        sunlit = true;
        break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (+Z into the screen), so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    Mat4 shadowMatrix(1.0f);
    bool shadowed = sunlit && shadows_;
    if (shadowed) {
        // The map is centred ahead of the camera, by 0.6 of its half extent, so that more of it
        // falls on ground in view than behind.
        Vec3 focus = cameraPosition + camera->transform().forward() * (GlShadowMap::kHalfExtent * 0.6f);
        // Gives up the list of shapes, which is why the queue was collected from it earlier.
        shadowMatrix =
            shadows_->Render(RenderQueue::ShadowCasters(std::move(shapes)), coarseMeshes_, *skinned_, lightDirection, focus);
    }
    // After the shadow pass: a software rasteriser would otherwise carry out the clear on its own
    // when the shadow pass switches framebuffers, instead of folding it into the frame's drawing.
    clear();

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadows_->texture() : 0);
    // Unit 0 stays active from here on: the shape drawing binds material textures without naming a
    // unit.
    glActiveTexture(GL_TEXTURE0);
    // Skinned bodies are lit as every other surface.
    const std::array<const GlProgram*, 3> lit = {&skinned_->surface(), surface_.get(), plainSurface_.get()};
    for (const GlProgram* program : lit) {
        program->Use();
        program->Set("uShadowMatrix", shadowMatrix);
        program->Set("uShadowStrength", shadowed ? 1.0f : 0.0f);
        program->Set("uShadowMap", 1);
        program->Set("uViewProjection", viewProjection);
        program->Set("uLightDirection", lightDirection);
        program->Set("uLightColor", lightColor);
        program->Set("uAmbient", Rgb(settings.ambientLight));
        program->Set("uCameraPosition", cameraPosition);
        program->Set("uFogDensity", settings.fog ? settings.fogDensity : 0.0f);
        program->Set("uFogColor", Rgb(settings.fogColor));
        program->Set("_MainTex", 0);
        program->SetFloats(render.globalFloats);
    }
    DrawOccluderDepths(queue, viewProjection);
    // The loop above and the depth pass switch programs without going through this class's Use, so
    // the remembered one has to be forgotten, or the first shape could draw with the wrong
    // program.
    current_ = nullptr;
    for (const DrawItem& item : queue.opaque) DrawShape(item, textures);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces test against the opaque depths but write none, so that they do not hide one
    // another.
    glDepthMask(GL_FALSE);
    DrawParticles(scene, *camera, viewProjection, settings, stats);
    current_ = nullptr;
    for (const DrawItem& item : queue.transparent) DrawShape(item, textures);
    DrawHiddenSilhouettes(queue, viewProjection, cameraPosition, render.globalFloats);
    // glClear honours the depth mask, so leaving it off would keep the next frame's depths from
    // being cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    return stats;
}

void GlSceneRenderer::DrawShape(const DrawItem& item, GlTextureCache& textures) {
    static const Material plain;
    const Material& material = item.material ? *item.material : plain;
    if (item.skin) {
        DrawSkinned(item, material, textures);
        return;
    }
    // The white texture would not change the colour, so such shapes take the program without
    // texturing and skip its uniforms and the bind.
    GLuint texture = textures.Get(material.mainTexture);
    const GlProgram& program = Use(texture == textures.white() ? *plainSurface_ : *surface_);
    program.Set("uModel", item.matrix);
    // Keeps normals at right angles to surfaces under uneven scaling: a scale of (2, 1, 1) turns
    // into (0.5, 1, 1) for them.
    program.Set("uNormalMatrix", glm::transpose(glm::inverse(item.matrix)));
    program.Set("uColor", material.color * item.color);
    program.Set("uLit", material.shader == "Unlit" ? 0.0f : 1.0f);
    if (&program == surface_.get()) {
        program.Set("_MainTex_ST", Vec4(material.mainTextureScale, material.mainTextureOffset));
        program.Set("_WorldTiling", material.GetFloat("_WorldTiling"));
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    MeshFor(item).Draw();
}

// The depth pass shares the surface vertex shaders' invariant position, so each shape's colours
// pass the depth test against its own depths.
void GlSceneRenderer::DrawOccluderDepths(const RenderQueue& queue, const Mat4& viewProjection) {
    bool started = false;
    for (const DrawItem& item : queue.opaque) {
        // Compares radius * pixelsPerRadian_ / distance with the limit, multiplied out so that a
        // distance of zero needs no division. At 624 pixels per radian and distance 10, a radius
        // of 4 gives 2496 against 2400 and is drawn; a radius of 3 gives 1872 and is skipped.
        if (item.skin || item.radius * pixelsPerRadian_ < kOccluderAbovePixels * item.distance) continue;
        if (!started) {
            depthOnly_->Use();
            depthOnly_->Set("uLightViewProjection", viewProjection);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            started = true;
        }
        depthOnly_->Set("uModel", item.matrix);
        MeshFor(item).Draw();
    }
    if (started) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

const GlMesh& GlSceneRenderer::MeshFor(const DrawItem& item) const {
    auto type = static_cast<size_t>(item.mesh);
    // At 624 pixels per radian and distance 10 the limit is 320: a radius of 0.5 gives 312 and
    // takes the coarse mesh, 0.6 gives 374 and takes the fine one.
    return item.radius * pixelsPerRadian_ < kCoarseBelowPixels * item.distance ? *coarseMeshes_[type] : *meshes_[type];
}

// Skips the switch when the program is already current. It knows only of programs that passed
// through here, so code that calls GlProgram::Use directly must reset current_ before shapes are
// drawn again.
const GlProgram& GlSceneRenderer::Use(const GlProgram& program) {
    if (current_ != &program) {
        program.Use();
        current_ = &program;
    }
    return program;
}

// The palette takes the place of the material's texture.
void GlSceneRenderer::DrawSkinned(const DrawItem& item, const Material& material, GlTextureCache& textures) {
    const GlProgram& program = Use(skinned_->surface());
    program.Set("uColor", material.color * item.color);
    program.Set("uLit", material.shader == "Unlit" ? 0.0f : 1.0f);
    // Neutral values, scale 1 and offset 0, so that the material's own tiling does not shift
    // lookups into the palette.
    program.Set("_MainTex_ST", Vec4(1.0f, 1.0f, 0.0f, 0.0f));
    program.Set("_WorldTiling", 0.0f);
    glBindTexture(GL_TEXTURE_2D, textures.Get(item.skin->palette));
    skinned_->Draw(*item.skin, program);
}

void GlSceneRenderer::DrawHiddenSilhouettes(const RenderQueue& queue, const Mat4& viewProjection,
                                            const Vec3& cameraPosition,
                                            const std::map<std::string, float, std::less<>>& globals) {
    auto value = globals.find(kSeeThroughValue);
    if (value == globals.end() || value->second <= 0.0f) return;
    // The plain program comes last and so is the one in use when the loop over the items starts.
    const std::array<const GlProgram*, 2> tinted = {&skinned_->seeThrough(), seeThrough_.get()};
    for (const GlProgram* program : tinted) {
        program->Use();
        program->Set("uViewProjection", viewProjection);
        program->Set("uCameraPosition", cameraPosition);
        program->SetFloats(globals);
    }
    // Only where something nearer already stands: the visible parts are drawn as they are.
    glDepthFunc(GL_GREATER);
    for (const DrawItem& item : queue.opaque) {
        if (item.seeThroughTint.w <= 0.0f) continue;
        if (item.skin) {
            skinned_->seeThrough().Use();
            skinned_->seeThrough().Set("uTint", item.seeThroughTint);
            skinned_->Draw(*item.skin, skinned_->seeThrough());
            // Unskinned items set uniforms without choosing a program, so the plain one has to be
            // put back after each body.
            seeThrough_->Use();
            continue;
        }
        seeThrough_->Set("uModel", item.matrix);
        seeThrough_->Set("uNormalMatrix", glm::transpose(glm::inverse(item.matrix)));
        seeThrough_->Set("uTint", item.seeThroughTint);
        MeshFor(item).Draw();
    }
    glDepthFunc(GL_LEQUAL);
}

// Expands each particle on the CPU into a square facing the camera, built along the camera's right
// and up axes, and draws those of all enabled systems in one call.
void GlSceneRenderer::DrawParticles(Scene& scene, const Camera& camera, const Mat4& viewProjection,
                                    const SceneRenderSettings& settings, Stats& stats) {
    const Transform& view = camera.transform();
    Vec3 right = view.right();
    Vec3 up = view.up();
    std::vector<ParticleVertex> vertices;
    for (const ParticleSystem* system : scene.FindObjectsOfType<ParticleSystem>()) {
        if (!system->enabled()) continue;
        float half = system->startSize * 0.5f;
        for (const ParticleSystem::Particle& particle : system->particles()) {
            Vec4 color = system->startColor;
            // Fades out linearly with age: 0.5 seconds into a lifetime of 2 leaves 75 percent of
            // the starting alpha.
            color.w *= 1.0f - std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
            const Vec2 corners[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
            for (const Vec2& corner : corners)
                vertices.push_back({particle.position + (right * corner.x + up * corner.y) * half, corner, color});
        }
    }
    stats.particles = static_cast<int>(vertices.size() / 6);
    if (vertices.empty()) return;
    particles_->Use();
    particles_->Set("uViewProjection", viewProjection);
    particles_->Set("uCameraPosition", view.position());
    particles_->Set("uFogDensity", settings.fog ? settings.fogDensity : 0.0f);
    particles_->Set("uFogColor", Rgb(settings.fogColor));
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glEnable(GL_CULL_FACE);
}

}  // namespace hb
