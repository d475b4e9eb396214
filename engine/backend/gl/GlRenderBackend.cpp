/*
 * Produces a whole frame in layers: the scene first, then the canvases and the overlay through one
 * set of Dear ImGui draw data, ending in framebuffer 0. Without image effects and at full scale
 * the scene goes straight there. Otherwise it goes to the first of two off-screen targets, the
 * effects pass it back and forth between the two, and a last blit stretches the result over the
 * window. Framebuffer names serve as the handles that tie render textures to those targets.
 */
#include "engine/backend/gl/GlRenderBackend.h"

#include "engine/backend/gl/GlShaders.h"
#include "engine/backend/gl/UiPainter.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

#include <imgui.h>

#include <algorithm>

namespace hb {

// A failed step returns early and destroys the half-built backend, which the destructor allows
// for: GL ignores deletes of name 0, and the ImGui context is still null.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(bool es, std::string& error) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(es));
    backend->scene_ = GlSceneRenderer::Create(es, error);
    if (!backend->scene_) return nullptr;
    backend->drawLists_ = GlDrawListRenderer::Create(es, error);
    if (!backend->drawLists_) return nullptr;
    std::string copySource = gl_shaders::WithPrelude(gl_shaders::kFullScreenPrelude, gl_shaders::kCopyFragment);
    backend->copy_ = GlProgram::Build(gl_shaders::kFullScreenVertex, copySource, es, error);
    if (!backend->copy_) return nullptr;
    backend->textures_ = std::make_unique<GlTextureCache>();
    glGenVertexArrays(1, &backend->emptyArray_);

    IMGUI_CHECKVERSION();
    backend->imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    backend->fonts_.Load(*io.Fonts);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Builds the atlas from the fonts loaded so far, so loading has to come first. The pixels stay
    // the atlas's property and are not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    backend->fontTexture_ = GlTextureCache::Upload(width, height, pixels, false, GlTextureCache::Filter::Bilinear);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(backend->fontTexture_)));
    ImGui::StyleColorsDark();
    return backend;
}

GlRenderBackend::~GlRenderBackend() {
    if (imgui_) ImGui::DestroyContext(imgui_);
    glDeleteTextures(1, &fontTexture_);
    glDeleteVertexArrays(1, &emptyArray_);
}

void GlRenderBackend::SetViewport(int width, int height) {
    // A window can report a size of 0, for instance when minimised; at least 1 keeps the targets
    // and the aspect ratio valid.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void GlRenderBackend::RenderFrame(Scene& scene) {
    MeasureFrame();
    DrawScene(scene);
    DrawInterface(scene);
    // At 60 frames a second this runs every five seconds, once the frame's drawing is done.
    if (++frames_ % 300 == 0) textures_->Collect();
}

void GlRenderBackend::MeasureFrame() {
    auto now = std::chrono::steady_clock::now();
    // The first frame has no predecessor, which the default time point marks; afterwards the time
    // runs from the start of one frame to the start of the next.
    if (lastFrame_ != std::chrono::steady_clock::time_point{})
        resolution_.Update(std::chrono::duration<double>(now - lastFrame_).count());
    lastFrame_ = now;
}

void GlRenderBackend::EnsureTargets(int width, int height) {
    for (auto& target : targets_)
        if (!target || target->width() != width || target->height() != height)
            target = std::make_unique<GlRenderTarget>(width, height);
}

void GlRenderBackend::DrawScene(Scene& scene) {
    std::vector<ImageEffect*> effects;
    if (Camera* camera = Camera::main())
        for (ImageEffect* effect : camera->gameObject().GetComponents<ImageEffect>())
            if (effect->enabled() && effect->active()) effects.push_back(effect);
    // Adding 0.5 rounds to the nearest pixel: 1281 at a scale of 0.5 gives 640.5, which becomes
    // 641.
    int width = std::max(static_cast<int>(static_cast<float>(width_) * resolution_.scale() + 0.5f), 1);
    int height = std::max(static_cast<int>(static_cast<float>(height_) * resolution_.scale() + 0.5f), 1);
    if (effects.empty() && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        stats_ = scene_->Draw(scene, width_, height_, *textures_);
        return;
    }
    EnsureTargets(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_[0]->framebuffer());
    stats_ = scene_->Draw(scene, width, height, *textures_);
    int current = 0;
    // Reading and writing the same texture is undefined in GL, hence the swap: three effects go 0
    // to 1, 1 to 0, 0 to 1, and the final blit reads target 1.
    for (ImageEffect* effect : effects) {
        RenderTexture source{width, height, targets_[current]->framebuffer()};
        RenderTexture destination{width, height, targets_[1 - current]->framebuffer()};
        effect->OnRenderImage(source, destination);
        current = 1 - current;
    }
    Blit(RenderTexture{width, height, targets_[current]->framebuffer()}, RenderTexture{width_, height_, 0}, nullptr);
}

void GlRenderBackend::DrawInterface(Scene& scene) {
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
    // ImGui asserts a positive time step after its first frame, so a step of zero becomes one
    // millisecond.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1.0f / 1000.0f);
    ImGui::NewFrame();
    UiPainter painter(fonts_, *textures_);
    painter.Paint(scene, *ImGui::GetBackgroundDrawList(), width_, height_);
    if (overlay_) overlay_(*ImGui::GetForegroundDrawList(), width_, height_);
    ImGui::Render();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawLists_->Draw(*ImGui::GetDrawData(), width_, height_);
}

// Framebuffer 0, the window, matches no target since GL never generates that name; Blit then
// returns without drawing.
const GlRenderTarget* GlRenderBackend::TargetOf(uint32_t framebuffer) const {
    for (const auto& target : targets_)
        if (target && target->framebuffer() == framebuffer) return target.get();
    return nullptr;
}

const GlProgram* GlRenderBackend::BlitProgram(const Material* material) {
    if (!material || material->shader.find(".frag") == std::string::npos) return copy_.get();
    auto it = effectPrograms_.find(material->shader);
    if (it == effectPrograms_.end()) {
        std::unique_ptr<GlProgram> program;
        std::filesystem::path file = Runtime::Current().assets().PathOf(material->shader);
        std::optional<std::string> body = Files::ReadAll(file);
        std::string error = "file not found";
        if (body)
            program = GlProgram::Build(gl_shaders::kFullScreenVertex,
                                       gl_shaders::WithPrelude(gl_shaders::kFullScreenPrelude, *body), es_, error);
        if (!program) Log::Error("{}: {}; the image is copied unchanged", file.string(), error);
        // A failure is stored as null too, so a missing or broken shader is read and logged once,
        // not at every frame, and the copy program takes its place.
        it = effectPrograms_.emplace(material->shader, std::move(program)).first;
    }
    return it->second ? it->second.get() : copy_.get();
}

void GlRenderBackend::Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material) {
    const GlRenderTarget* from = TargetOf(source.handle);
    if (!from) return;
    const GlProgram* program = BlitProgram(material);
    glBindFramebuffer(GL_FRAMEBUFFER, destination.handle);
    glViewport(0, 0, destination.width, destination.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program->Use();
    program->Set("_MainTex", 0);
    program->Set("_ScreenSize", Vec2(static_cast<float>(destination.width), static_cast<float>(destination.height)));
    // Globals go in first so that a material's float of the same name overrides them.
    program->SetFloats(Runtime::Current().GetSystem<RenderSystem>().globalFloats);
    if (material) {
        program->SetFloats(material->floats);
        program->Set("_Color", material->color);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from->texture());
    // A core profile refuses to draw without a vertex array, even though no vertex buffer is used
    // here.
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace hb
