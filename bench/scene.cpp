// Unloading a scene of many objects, as a scene change or `housebreak check` does: the objects
// are destroyed in one flush, which should take time in proportion to their number.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

void UnloadScene(benchmark::State& state) {
    const auto objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        hb::Scene scene;
        for (int i = 0; i < objects; ++i) {
            hb::GameObject& root = scene.CreateObject("Root");
            if (i % 4 == 0) scene.CreateObject("Child", &root.transform());
        }
        state.ResumeTiming();
        scene.DestroyAll();
        benchmark::DoNotOptimize(scene.Objects().size());
    }
    state.SetComplexityN(objects);
}
BENCHMARK(UnloadScene)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
