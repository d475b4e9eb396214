// What each level costs headless: one frame of play with every guard on its round, and the load of
// the level's house with the build of its nav mesh. Levels of one house share its scene.
#include "ai/EnemyStatesManager.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/time.h"
#include "flow/LevelStart.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace hb {
namespace {

constexpr int kWarmUpFrames = 100;

std::unique_ptr<Runtime> StartLevel(int level, benchmark::State& state) {
    Files::SetPersistentDataPath(std::filesystem::temp_directory_path() / "hb-bench-levels");
    Runtime::Options options;
    options.assetsRoot = HB_SOURCE_ASSETS_DIR;
    auto runtime = std::make_unique<Runtime>(options);
    Log::SetConsoleEnabled(false);
    // As the level menu starts it: the level's own quest, guards and spawn point.
    if (!LevelStart::Load(*runtime, level)) {
        state.SkipWithError("the level does not load");
        return nullptr;
    }
    return runtime;
}

void BM_Level(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::unique_ptr<Runtime> runtime = StartLevel(level, state);
    if (!runtime) return;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) runtime->FixedRateFrame();
    for (auto _ : state) runtime->FixedRateFrame();
    int guards = 0;
    int patrolling = 0;
    for (const EnemyStatesManager* guard : runtime->scene().FindObjectsOfType<EnemyStatesManager>()) {
        ++guards;
        patrolling += guard->state() == guard::CharStates::patrol ? 1 : 0;
    }
    state.counters["guards"] = guards;
    state.counters["patrolling"] = patrolling;
}
BENCHMARK(BM_Level)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(300);

// The scene load as the level menu starts it: objects, templates, wiring checks and the nav mesh.
void BM_LevelLoad(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<Runtime> runtime = StartLevel(level, state);
        if (!runtime) return;
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoad)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace hb
