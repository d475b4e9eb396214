// Per-frame cost of the audio system: moving and mixing playing spatial sources, on the null
// back end (bookkeeping only) and on the loopback device (OpenAL-soft really mixing); and what
// playing a music score costs when a source first asks for its samples (a level's start in the
// window: headless runs never ask).
#include "engine/audio.h"
#include "engine/data/AssetDatabase.h"
#include "engine/backend/audio/LoopbackAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/scene.h"
#include "engine/time.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace hb {
namespace {

std::shared_ptr<AudioClip> Tone() {
    std::vector<int16_t> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(0.125 * static_cast<double>(i)));
    return std::make_shared<AudioClip>("Tone", std::move(samples), 1, 22050);
}

// range(0): playing sources; range(1): 1 for the loopback device, 0 for the null back end.
void BM_AudioFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime::Options options;
    options.assetsRoot = HB_SOURCE_ASSETS_DIR;
    Runtime runtime(options);
    Time::SetFixedDeltaTime(1000.0f);  // measure audio, not physics steps
    if (state.range(1)) {
        std::string error;
        AudioSystem::Get()->UseBackend(LoopbackAudioBackend::Open(error));
    }
    std::shared_ptr<AudioClip> clip = Tone();
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject& object = runtime.scene().CreateObject("Speaker");
        object.transform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0.0f, static_cast<float>(i / 8)});
        auto* source = object.AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->spatial = true;
        source->Play();
    }
    runtime.FixedRateFrame();
    for (auto _ : state) runtime.FixedRateFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrame)->ArgsProduct({{8, 64}, {0, 1}});

// The first house's two layers, each loaded afresh and played.
void BM_ScoreSynthesis(benchmark::State& state) {
    for (auto _ : state) {
        AssetDatabase assets(HB_SOURCE_ASSETS_DIR);
        for (const char* score : {"audio/House01Calm.json", "audio/House01Chase.json"}) {
            std::string error;
            std::shared_ptr<AudioClip> clip = assets.Load<AudioClip>(score, error);
            if (!clip) {
                state.SkipWithError(error.c_str());
                return;
            }
            benchmark::DoNotOptimize(clip->samples().data());
        }
    }
}
BENCHMARK(BM_ScoreSynthesis)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hb
