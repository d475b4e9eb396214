#pragma once

#include "engine/backend/gl/GlDrawListRenderer.h"
#include "engine/backend/gl/GlRenderTarget.h"
#include "engine/backend/gl/GlSceneRenderer.h"
#include "engine/backend/gl/GlTextureCache.h"
#include "engine/backend/gl/Screenshot.h"
#include "engine/backend/gl/UiFonts.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/RenderBackend.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct ImDrawList;
struct ImGuiContext;

namespace hb {

// The window's renderer, on a current OpenGL 3.3 core or OpenGL ES 3.0 context: each frame the
// scene from its main camera (through the camera's image effects, if any), then the canvases,
// then the overlay (touch controls, the developer overlay), which may use Dear ImGui freely.
// The scene may be drawn smaller than the drawable and stretched over it (the resolution scale);
// the canvases and the overlay are always drawn at the full size.
class GlRenderBackend : public RenderBackend {
public:
    using Overlay = std::function<void(ImDrawList& list, int width, int height)>;

    // Null with `error` when the context cannot run the renderer's shaders.
    static std::unique_ptr<GlRenderBackend> Create(bool es, std::string& error);
    ~GlRenderBackend() override;

    // The drawable size in pixels.
    void SetViewport(int width, int height);
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    // See DynamicResolution::SetScale: 1 (the default) draws the scene at the full size, 0 picks
    // the scale from the time between frames.
    void SetResolutionScale(float scale) { resolution_.SetScale(scale); }
    float resolutionScale() const { return resolution_.scale(); }
    // See GlSceneRenderer::SetShadowMapSize: a finer map over the same ground.
    void SetShadowMapSize(int texels) { scene_->SetShadowMapSize(texels); }

    void RenderFrame(Scene& scene) override;
    void Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material) override;

    Screenshot Capture() const { return Screenshot::Capture(width_, height_); }
    const GlSceneRenderer::Stats& lastStats() const { return stats_; }
    int frames() const { return frames_; }

private:
    explicit GlRenderBackend(bool es) : es_(es) {}
    void DrawScene(Scene& scene);
    void MeasureFrame();
    void EnsureTargets(int width, int height);
    void DrawInterface(Scene& scene);
    const GlProgram* BlitProgram(const Material* material);
    const GlRenderTarget* TargetOf(uint32_t framebuffer) const;

    bool es_;
    int width_ = 1280;
    int height_ = 720;
    int frames_ = 0;
    ImGuiContext* imgui_ = nullptr;
    GLuint fontTexture_ = 0;
    GLuint emptyArray_ = 0;
    UiFonts fonts_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<GlDrawListRenderer> drawLists_;
    std::unique_ptr<GlProgram> copy_;
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> effectPrograms_;
    std::unique_ptr<GlRenderTarget> targets_[2];
    GlSceneRenderer::Stats stats_;
    Overlay overlay_;
    DynamicResolution resolution_;
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace hb
