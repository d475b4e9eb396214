#pragma once

#include "engine/backend/gl/GlRenderBackend.h"
#include "engine/backend/window/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hb::test {

// A window on SDL's offscreen driver (or the display, if there is one) with the GL renderer set
// on a runtime. Tests skip, saying why, where no GL context can be had.
class GlTestWindow : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    // The window's size in pixels; a test class may ask for another.
    virtual glm::ivec2 WindowSize() const { return {kWidth, kHeight}; }

    void SetUp() override {
        WindowOptions options;
        options.width = WindowSize().x;
        options.height = WindowSize().y;
        std::string error;
        window = Window::Open(options, error);
        if (!window) GTEST_SKIP() << "no window or GL context here: " << error;
        renderer = GlRenderBackend::Create(window->es(), error);
        if (!renderer) GTEST_SKIP() << "the GL context cannot run the renderer: " << error;
        runtime = std::make_unique<Runtime>();
        runtime->GetSystem<RenderSystem>().backend = renderer.get();
        int width = 0;
        int height = 0;
        window->DrawableSize(width, height);
        Screen::SetSize(width, height);
        renderer->SetViewport(width, height);
    }

    void TearDown() override {
        runtime.reset();
        renderer.reset();
        window.reset();
    }

    Screenshot Render() {
        renderer->RenderFrame(runtime->scene());
        return renderer->Capture();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderBackend> renderer;
    std::unique_ptr<Runtime> runtime;
};

}  // namespace hb::test
