// Per-frame cost of the engine core: component updates and timed sequences.
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/time.h"

#include <benchmark/benchmark.h>

namespace hb {
namespace {

class Idle : public Component {
    HB_TYPE(Idle, Component)
public:
    void Update() override {}
};
HB_REGISTER(Idle);

class Looper : public Component {
    HB_TYPE(Looper, Component)
public:
    Sequence EveryFrame() {
        for (;;) co_await next_frame();
    }
};
HB_REGISTER(Looper);

Runtime::Options Quiet() {
    Runtime::Options options;
    options.assetsRoot = HB_SOURCE_ASSETS_DIR;
    return options;
}

void PrepareFrame(Runtime& runtime) {
    Time::SetFixedDeltaTime(1000.0f);  // measure updates, not physics steps
    runtime.FixedRateFrame();          // everything starts
}

// 10,000 objects, one component each, with empty per-frame updates.
void BM_ComponentUpdates(benchmark::State& state) {
    Runtime runtime(Quiet());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) runtime.scene().CreateObject("Idle").AddComponent<Idle>();
    PrepareFrame(runtime);
    for (auto _ : state) runtime.FixedRateFrame();
    state.counters["ns_per_update"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 1,000 live sequences, each resuming every frame.
void BM_SequenceResumes(benchmark::State& state) {
    Runtime runtime(Quiet());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Looper* looper = runtime.scene().CreateObject("Looper").AddComponent<Looper>();
        looper->StartSequence(looper->EveryFrame());
    }
    PrepareFrame(runtime);
    for (auto _ : state) runtime.FixedRateFrame();
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResumes)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame with nothing in it, to subtract the fixed cost.
void BM_EmptyFrame(benchmark::State& state) {
    Runtime runtime(Quiet());
    PrepareFrame(runtime);
    for (auto _ : state) runtime.FixedRateFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hb
