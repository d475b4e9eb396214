// Frame time of the shipped test level with the player, and of each level of the save as the
// level menu starts it, drawn at 1280 x 720 by the GL renderer on SDL's offscreen driver
// (Mesa's software rasteriser where there is no GPU): the whole frame, game and drawing, with
// glFinish so that the drawing is counted. Also the drawing alone, and that of a crowd of nine
// characters in view (what their bodies cost). The shadow map is drawn every frame as in play
// (what stood still kept from the frame before), and the scene at the full size (the renderer's
// resolution scale stays at its default, 1). The CPU column is the whole process's, the
// rasteriser's threads included. Meant for two cores (taskset -c K,K+1 bench_window): Mesa's
// software rasteriser is held to two threads unless LP_NUM_THREADS says otherwise. There the
// renderer takes its software-rasteriser path of its own accord (textures read one mip level).
#include "engine/backend/gl/GlRenderBackend.h"
#include "engine/backend/window/Window.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Runtime.h"
#include "flow/LevelStart.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace hb {
namespace {

const char* kTestLevel = "TestRange";
constexpr int kTestLevelArg = -1;
constexpr int kLastLevel = 5;
constexpr int kCrowdArg = -2;
const char* kCrowd = HB_SOURCE_ASSETS_DIR "/../tests/fixtures/render/Crowd.json";

struct Session {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderBackend> renderer;
    std::unique_ptr<Runtime> runtime;
    std::string error;

    // `level` is a level of the save, kTestLevelArg for the test level or kCrowdArg for the crowd.
    explicit Session(int level = kTestLevelArg) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LP_NUM_THREADS", "2", 0);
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
        if (level == kTestLevelArg || level == kCrowdArg) {
            if (!runtime->LoadSceneNow(level == kCrowdArg ? kCrowd : kTestLevel)) error = "cannot load the scene";
            return;
        }
        Files::SetPersistentDataPath(std::filesystem::temp_directory_path() / "hb-bench-window");
        if (!LevelStart::Load(*runtime, level)) error = "cannot start the level";
    }
    bool ready() const { return runtime && error.empty(); }
};

void BM_WindowFrame(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_WindowFrame)->Arg(kTestLevelArg)->DenseRange(0, kLastLevel)->Unit(benchmark::kMillisecond)->MinTime(3.0)->MeasureProcessCPUTime();

void BM_DrawOnly(benchmark::State& state) {
    Session session(static_cast<int>(state.range(0)));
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
BENCHMARK(BM_DrawOnly)
    ->Arg(kTestLevelArg)
    ->DenseRange(0, kLastLevel)
    ->Arg(kCrowdArg)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace hb
