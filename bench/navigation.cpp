/*
 * Times the navigation code on one fixture scene: building the mesh from triangles, building it
 * from a loaded scene, loading it from a cache file, and updating a crowd on it. Each benchmark
 * makes its own Runtime and calls LoadHouse before its timed loop, to load the scene and fill a
 * House with the geometry and settings NavMeshBuilder takes. CrowdUpdate draws its agents'
 * starting points and targets from RandomPointOnMesh.
 */
#include "engine/math/Random.h"
#include "engine/navigation.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/StaticColliderGeometry.h"
#include "engine/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace hb;

// The test fixtures' house: 30 x 30 m, two floors joined by stairs, walls, tables and beds.
Runtime::Options HouseFixture() {
    Runtime::Options options;
    options.assetsRoot = std::filesystem::path(HB_SOURCE_ASSETS_DIR) / ".." / "tests" / "fixtures" / "navigation";
    return options;
}

struct House {
    NavMeshGeometry geometry;
    NavMeshSettings settings;
};

// The settings come first because their walkable layers decide which colliders are gathered. On
// false the benchmark is already marked as skipped, so the caller has only to return.
bool LoadHouse(Runtime& runtime, House& house, benchmark::State& state) {
    if (!runtime.LoadSceneNow("House")) {
        state.SkipWithError("the House fixture does not load");
        return false;
    }
    house.settings = NavMeshSettings::FromScene(runtime.scene());
    house.geometry = StaticColliderGeometry::Gather(runtime.scene(), house.settings.walkableLayers).geometry;
    return true;
}

// Recast and Detour alone, from the gathered triangles to tile data.
void BuildHouseMesh(benchmark::State& state) {
    Runtime runtime(HouseFixture());
    House house;
    if (!LoadHouse(runtime, house, state)) return;
    int polygons = 0;
    for (auto _ : state) {
        NavMeshBuildResult built = NavMeshBuilder::Build(house.geometry, house.settings);
        polygons = built.polygonCount;
        benchmark::DoNotOptimize(built.data.data());
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BuildHouseMesh)->Unit(benchmark::kMillisecond);

// What a scene load pays: gathering the colliders, building and loading the mesh.
void BuildHouseOnSceneLoad(benchmark::State& state) {
    Runtime runtime(HouseFixture());
    House house;
    if (!LoadHouse(runtime, house, state)) return;
    NavigationSystem& navigation = NavigationSystem::Get();
    for (auto _ : state) navigation.Build(runtime.scene());
}
BENCHMARK(BuildHouseOnSceneLoad)->Unit(benchmark::kMillisecond);

// The same from a cache file: reading, checking and loading it.
void LoadHouseMeshFromCache(benchmark::State& state) {
    Runtime runtime(HouseFixture());
    House house;
    if (!LoadHouse(runtime, house, state)) return;
    NavMeshBuildResult built = NavMeshBuilder::Build(house.geometry, house.settings);
    std::filesystem::path file = std::filesystem::temp_directory_path() / "hb-bench-house.navmesh";
    // Written before the loop, so that building and saving stay out of the timing.
    NavMeshCache::Save(file, 1, built.data);
    NavMesh mesh;
    std::string problem;
    for (auto _ : state) {
        auto data = NavMeshCache::Load(file, 1, problem);
        if (!data || !mesh.Load(*data, problem)) state.SkipWithError(problem.c_str());
    }
    std::filesystem::remove(file);
}
BENCHMARK(LoadHouseMeshFromCache)->Unit(benchmark::kMillisecond);

// Draws guesses on either floor with equal chance, x and z between 1 and 29, until NearestPoint
// accepts one. It does not return on a mesh where every guess is refused.
Vec3 RandomPointOnMesh(NavMesh& mesh) {
    for (;;) {
        float floor = Random::value() < 0.5f ? 0.0f : 3.2f;
        Vec3 guess{Random::Range(1.0f, 29.0f), floor, Random::Range(1.0f, 29.0f)};
        if (std::optional<Vec3> point = mesh.NearestPoint(guess, 0.5f)) return *point;
    }
}

// One crowd update with N agents spread over both floors, each walking to random places and
// given a new one on arrival (within the timed update, as guards would be).
void CrowdUpdate(benchmark::State& state) {
    Runtime runtime(HouseFixture());
    House house;
    if (!LoadHouse(runtime, house, state)) return;
    NavMesh mesh;
    std::string error;
    if (!mesh.Load(NavMeshBuilder::Build(house.geometry, house.settings).data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int count = static_cast<int>(state.range(0));
    NavCrowd crowd;
    crowd.Init(mesh, count, house.settings.agentRadius);
    // A fixed seed, set before the agents are placed, starts every run from the same sequence of
    // draws.
    Random::Seed(6);
    NavAgentParams params{0.4f, 1.8f, 3.5f, 8.0f};
    std::vector<int> agents;
    // A negative id means the agent was not added; another point is tried, so the loop ends only
    // with `count` agents placed.
    while (static_cast<int>(agents.size()) < count)
        if (int id = crowd.Add(RandomPointOnMesh(mesh), params); id >= 0) agents.push_back(id);
    auto retarget = [&] {
        for (int id : agents) {
            // An agent with 0.4 m left, or with no target, gets a new place; one with 2 m left
            // walks on.
            if (crowd.HasTarget(id) && crowd.RemainingDistance(id) > 0.5f) continue;
            dtPolyRef polygon;
            Vec3 target;
            if (mesh.LocateAnywhere(RandomPointOnMesh(mesh), polygon, target)) crowd.SetTarget(id, polygon, target);
        }
    };
    // 60 steps of 1/30 s are 2 s of walking, so the timing starts with the crowd under way.
    for (int warm = 0; warm < 60; ++warm) {
        retarget();
        crowd.Update(1.0f / 30.0f);
    }
    for (auto _ : state) {
        retarget();
        crowd.Update(1.0f / 30.0f);
    }
    // Counts agent updates: 10 iterations with 100 agents are 1000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(CrowdUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
