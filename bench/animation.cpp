/*
 * Measures one animation step of 1/30 s for a crowd of animators that share a controller but hold
 * different blend inputs. Loading, creating the guards and a warm-up happen before the timed loop.
 */
#include "engine/animation.h"
#include "engine/data/Template.h"
#include "engine/scene.h"
#include "engine/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace hb;

// 100 armed guards on the shipped rig: a walk-to-run blend on the base layer and the aiming
// upper-body layer over it, evaluated for one frame each iteration.
void HundredHumanoidsTwoLayers(benchmark::State& state) {
    Runtime runtime;
    std::string error;
    auto rig = runtime.assets().Load<Template>("animation/HumanoidRig.json", error);
    auto controller = runtime.assets().Load<AnimatorController>("animation/controllers/GuardArmed.json", error);
    if (!rig || !controller) {
        // Marks the benchmark as failed with the loader's message; the return keeps the null
        // assets from being used below.
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        GameObject& guard = runtime.scene().Instantiate(rig->root(), Vec3(static_cast<float>(i), 0.0f, 0.0f), kIdentity);
        auto* animator = guard.GetComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        animator->applyRootMotion = false;
        // Spreads the blend input from 0.5 for the first guard to 3.47 for the last, so they do
        // not all evaluate the same pose.
        animator->SetFloat("vertical", 0.5f + 0.03f * static_cast<float>(i));
        animator->SetBool("attack", true);
        animators.push_back(animator);
    }
    // One simulated second runs untimed, so the first evaluations after setup are not measured.
    for (int i = 0; i < 30; ++i)
        for (Animator* animator : animators) animator->Evaluate(1.0f / 30.0f);
    for (auto _ : state)
        for (Animator* animator : animators) animator->Evaluate(1.0f / 30.0f);
    // Counts animators, not passes, so the reported rate is animator evaluations per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(animators.size()));
}
BENCHMARK(HundredHumanoidsTwoLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
