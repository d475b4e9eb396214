// Cost of the player controller on the test level: the input handler's per-frame work (input,
// flags, the player's tick, the camera, the recoil), its per-step work (movement with the ground
// ray, the camera's follow), and a whole frame of the level with physics and animation.
#include "controller/InputHandler.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Runtime.h"

#include <benchmark/benchmark.h>

namespace hb {
namespace {

// Walks and looks round for the whole run, so that every part of the controller works.
constexpr const char* kWalking =
    "0.0 axis Vertical 1\n"
    "0.0 axis Horizontal 0.3\n"
    "0.0 axis \"Mouse X\" 0.5\n";

struct Level {
    Level() : runtime(Options()) {
        Log::SetConsoleEnabled(false);
        runtime.LoadSceneNow("TestRange");
        runtime.RunFor(0.5);
        handler = runtime.scene().FindObjectOfType<InputHandler>();
    }
    static Runtime::Options Options() {
        Runtime::Options options;
        options.assetsRoot = HB_SOURCE_ASSETS_DIR;
        std::string error;
        options.inputScript = InputScript::Parse(kWalking, "walking", error);
        return options;
    }
    Runtime runtime;
    InputHandler* handler = nullptr;
};

void BM_PlayerPerFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.handler->Update();
}
BENCHMARK(BM_PlayerPerFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerPerStep(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.handler->FixedUpdate();
}
BENCHMARK(BM_PlayerPerStep)->Unit(benchmark::kMicrosecond);

void BM_TestRangeFrame(benchmark::State& state) {
    Level level;
    for (auto _ : state) level.runtime.FixedRateFrame();
}
BENCHMARK(BM_TestRangeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb
