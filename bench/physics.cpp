// Physics queries and steps in a scene the size of a level: 200 static boxes (the floor, walls,
// furniture) and 50 capsule bodies (guards and the player), as the game asks them.
#include "engine/math/Random.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace hb;

// The floor counts as one of these, so the wall loop starts at 1 and makes 199 walls.
constexpr int kStaticBoxes = 200;
constexpr int kCapsuleBodies = 50;
constexpr int kQueries = 1000;
constexpr float kHalfLevel = 50.0f;

struct Level {
    Runtime runtime;
    std::vector<Rigidbody*> bodies;
    std::vector<Vec3> origins;
    std::vector<Vec3> directions;

    Level() {
        // A fixed seed gives the same draws on each run of a build, so timings can be compared.
        // Adding or moving a draw below changes everything drawn after it, the query rays
        // included.
        Random::Seed(7);
        Scene& scene = runtime.scene();
        auto* floor = scene.CreateObject("Floor").AddComponent<BoxCollider>();
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
        floor->transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        floor->size = Vec3(2.0f * kHalfLevel, 1.0f, 2.0f * kHalfLevel);
        for (int i = 1; i < kStaticBoxes; ++i) {
            GameObject& wall = scene.CreateObject("Wall");
            Vec3 size(Random::Range(0.3f, 6.0f), Random::Range(0.5f, 3.0f), Random::Range(0.3f, 6.0f));
            // The size is drawn first because the centre height depends on it: a wall 3 high is
            // centred at 1.5 and so stands on the floor.
            wall.transform().SetPosition(Vec3(Random::Range(-kHalfLevel, kHalfLevel), size.y * 0.5f,
                                              Random::Range(-kHalfLevel, kHalfLevel)));
            wall.transform().SetRotation(Rotation::Euler(0.0f, Random::Range(0.0f, 90.0f), 0.0f));
            wall.AddComponent<BoxCollider>()->size = size;
            // This puts 49 walls (i = 4, 8, ... 196) on layer 8, which the ray benchmark's mask
            // leaves out and the overlap benchmark's mask keeps.
            if (i % 4 == 0) wall.SetLayer(8);
        }
        for (int i = 0; i < kCapsuleBodies; ++i) {
            GameObject& guard = scene.CreateObject("Guard");
            // The tallest wall ends at y = 3, so a body starting at 4 begins clear of them all and
            // drops during the settling steps.
            guard.transform().SetPosition(Vec3(Random::Range(-kHalfLevel, kHalfLevel), 4.0f,
                                               Random::Range(-kHalfLevel, kHalfLevel)));
            auto* body = guard.AddComponent<Rigidbody>();
            body->constraints = RigidbodyConstraints::FreezeRotation;
            auto* capsule = guard.AddComponent<CapsuleCollider>();
            // Half the height of 1.8, so the capsule's lower end is at the object's own position.
            capsule->center = Vec3(0.0f, 0.9f, 0.0f);
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            bodies.push_back(body);
        }
        // Settle everything onto the floor before measuring.
        for (int i = 0; i < 100; ++i) runtime.FixedRateFrame();
        // origins and directions are filled in step: entry i of both makes one ray, and the
        // overlaps use the origin alone.
        for (int i = 0; i < kQueries; ++i) {
            origins.emplace_back(Random::Range(-kHalfLevel, kHalfLevel), Random::Range(0.2f, 2.0f),
                                 Random::Range(-kHalfLevel, kHalfLevel));
            // One in four is a ground check, straight down; the rest look around.
            if (i % 4 == 0) directions.push_back(-kUp);
            else directions.push_back(Rotation::Euler(Random::Range(-10.0f, 10.0f), Random::Range(0.0f, 360.0f), 0.0f) * kForward);
        }
    }

    PhysicsWorld& world() { return runtime.GetSystem<PhysicsWorld>(); }
};

// Built on the first call, before that benchmark's timed loop, then shared by all three
// benchmarks. BM_PhysicsStep moves the bodies and leaves them moved, so it is registered last and
// the queries before it meet the settled scene.
Level& SharedLevel() {
    static Level level;
    return level;
}

void BM_ClosestHitRays(benchmark::State& state) {
    Level& level = SharedLevel();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            RaycastHit hit;
            hits += level.world().Raycast(level.origins[i], level.directions[i], hit, 30.0f, LayerMask::AllExcept({8}),
                                          QueryTriggerInteraction::Ignore);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
    // The flags turn the value into elapsed seconds / (iterations * value). With 1000 rays the
    // value is 0.001, so an iteration of 0.0005 s reads 0.0005 / 0.001 = 0.5 microseconds per ray.
    state.counters["us_per_ray"] =
        benchmark::Counter(static_cast<double>(kQueries) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hit_ratio"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * kQueries);
}
BENCHMARK(BM_ClosestHitRays)->Unit(benchmark::kMicrosecond);

void BM_SphereOverlaps(benchmark::State& state) {
    Level& level = SharedLevel();
    size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            // The radius cycles through 1.5, 2.5 and 3.5, so small and large searches are mixed in
            // each iteration.
            float radius = 1.5f + static_cast<float>(i % 3);
            found += level.world().OverlapSphere(level.origins[i], radius, LayerMask::Everything(),
                                                 QueryTriggerInteraction::Ignore).size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.counters["us_per_overlap"] =
        benchmark::Counter(static_cast<double>(kQueries) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["found_per_overlap"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * kQueries);
}
BENCHMARK(BM_SphereOverlaps)->Unit(benchmark::kMicrosecond);

// One physics step with every body awake and walking, as guards and the player are.
void BM_PhysicsStep(benchmark::State& state) {
    Level& level = SharedLevel();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (size_t i = 0; i < level.bodies.size(); ++i) {
            // Headings differ by 0.07 radians from one body to the next and turn by 0.01 each
            // tick: body 10 at tick 1 has (1 + 70) * 0.01 = 0.71.
            float angle = static_cast<float>(tick + static_cast<int>(i) * 7) * 0.01f;
            // The speed is 1.5 whatever the angle. The zero y also replaces any falling speed left
            // from the step before.
            level.bodies[i]->SetVelocity(Vec3(std::cos(angle), 0.0f, std::sin(angle)) * 1.5f);
        }
        level.world().PhysicsStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
