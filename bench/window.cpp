// Frame time of the shipped test level with the player, drawn at 1280 x 720 by the GL renderer on
// SDL's offscreen driver (Mesa's software rasteriser where there is no GPU): the whole frame, game
// and drawing, with glFinish so that the drawing is counted. Also the drawing alone. The shadow
// map is drawn every frame.
#include "engine/backend/gl/GlRenderBackend.h"
#include "engine/backend/window/Window.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace hb {
namespace {

const char* kLevel = "TestRange";

struct Session {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderBackend> renderer;
    std::unique_ptr<Runtime> runtime;
    std::string error;

    Session() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Log::SetConsoleEnabled(false);
        window = Window::Open(WindowOptions{}, error);
        if (!window) return;
        renderer = GlRenderBackend::Create(window->es(), error);
        if (!renderer) return;
        Runtime::Options options;
        options.assetsRoot = HB_SOURCE_ASSETS_DIR;
        options.headless = false;
        runtime = std::make_unique<Runtime>(options);
        runtime->GetSystem<RenderSystem>().backend = renderer.get();
        Screen::SetSize(1280, 720);
        renderer->SetViewport(1280, 720);
        if (!runtime->LoadSceneNow(kLevel)) error = "cannot load the level";
    }
    bool ready() const { return runtime && error.empty(); }
};

void BM_WindowFrame(benchmark::State& state) {
    Session session;
    if (!session.ready()) {
        state.SkipWithError(session.error.c_str());
        return;
    }
    for (auto _ : state) {
        session.runtime->FixedRateFrame();
        glFinish();
        session.window->Swap();
    }
    state.counters["drawn"] = session.renderer->lastStats().drawn;
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawOnly(benchmark::State& state) {
    Session session;
    if (!session.ready()) {
        state.SkipWithError(session.error.c_str());
        return;
    }
    session.runtime->FixedRateFrame();
    for (auto _ : state) {
        session.renderer->RenderFrame(session.runtime->scene());
        glFinish();
    }
}
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace hb
