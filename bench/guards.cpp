// Frame cost of a field of patrolling guards with their real components (state machine, sight,
// navigation agent, body, animator), headless, on one thread. One iteration is one game frame
// of 1/31 s with its fixed physics steps of 0.02 s, measured after 100 warm-up frames.
//
// The field is laid out from fixed seeds so that every run measures the same thing: a 100 m
// floor, 40 walls (1 x 3 x 4 m) kept clear of the origin where the player stands still, and for
// each guard a route of 4 points more than 1 m clear of every wall. The routes of a smaller
// field are the first routes of the largest one. Fields from 10 to 3,000 guards show whether the
// cost per guard stays flat.
#include "ai/EnemyStatesManager.h"
#include "engine/log/Log.h"
#include "engine/time.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hb {
namespace {

constexpr int kWalls = 40;
constexpr int kRoutePoints = 4;
constexpr int kWarmUpFrames = 100;
constexpr int kFrameRate = 31;
constexpr float kPi = 3.14159265358979f;

// state = state * 1664525 + 1013904223 (mod 2^32), u = state / 2^32.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_) / 4294967296.0;
    }
    float Range(float a, float b) { return static_cast<float>(a + (b - a) * Next()); }

private:
    uint32_t state_;
};

struct Wall {
    float x, z, yaw;  // yaw in radians; the 4 m side runs along (sin yaw, 0, cos yaw)
};

std::vector<Wall> Walls() {
    Lcg random(12345);
    std::vector<Wall> walls;
    while (static_cast<int>(walls.size()) < kWalls) {
        Wall wall{random.Range(-45, 45), random.Range(-45, 45), random.Range(0, kPi)};
        if (std::hypot(wall.x, wall.z) < 5.0f) continue;
        walls.push_back(wall);
    }
    return walls;
}

bool ClearOfWalls(float x, float z, const std::vector<Wall>& walls) {
    for (const Wall& wall : walls) {
        float dx = x - wall.x, dz = z - wall.z;
        float alongShort = dx * std::cos(wall.yaw) - dz * std::sin(wall.yaw);
        float alongLong = dx * std::sin(wall.yaw) + dz * std::cos(wall.yaw);
        if (std::abs(alongShort) < 0.5f + 1.0f && std::abs(alongLong) < 2.0f + 1.0f) return false;
    }
    return true;
}

std::vector<std::vector<Vec3>> Routes(int guards, const std::vector<Wall>& walls) {
    Lcg random(67890);
    std::vector<std::vector<Vec3>> routes(static_cast<size_t>(guards));
    for (std::vector<Vec3>& route : routes)
        while (static_cast<int>(route.size()) < kRoutePoints) {
            float x = random.Range(-47, 47), z = random.Range(-47, 47);
            if (ClearOfWalls(x, z, walls)) route.push_back({x, 0.0f, z});
        }
    return routes;
}

nlohmann::json Box(const std::string& name, const Vec3& position, float yawDegrees, const Vec3& size) {
    return {{"name", name},
            {"position", {position.x, position.y, position.z}},
            {"rotation", {0.0f, yawDegrees, 0.0f}},
            {"components", {{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}};
}

// The field as a scene file, so that it loads as a level does (templates, nav mesh, wiring).
std::filesystem::path WriteField(int guards) {
    std::vector<Wall> walls = Walls();
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(Box("Floor", {0.0f, -0.5f, 0.0f}, 0.0f, {100.0f, 1.0f, 100.0f}));
    for (size_t i = 0; i < walls.size(); ++i)
        objects.push_back(Box("Wall" + std::to_string(i), {walls[i].x, 1.5f, walls[i].z}, walls[i].yaw * 180.0f / kPi,
                              {1.0f, 3.0f, 4.0f}));
    objects.push_back({{"name", "Player"},
                       {"tag", "Player"},
                       {"layer", 8},
                       {"components",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                         {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}}}}});
    std::vector<std::vector<Vec3>> routes = Routes(guards, walls);
    for (size_t g = 0; g < routes.size(); ++g) {
        std::string route = "Route" + std::to_string(g);
        nlohmann::json points = nlohmann::json::array(), paths = nlohmann::json::array();
        for (size_t p = 0; p < routes[g].size(); ++p) {
            points.push_back({{"name", std::to_string(p)}, {"position", {routes[g][p].x, 0.0f, routes[g][p].z}}});
            paths.push_back(route + "/" + std::to_string(p));
        }
        objects.push_back({{"name", route},
                           {"components", {{{"type", "WaypointGroup"}, {"wayPoints", paths}}}},
                           {"children", points}});
        objects.push_back({{"name", "Guard" + std::to_string(g)},
                           {"template", "templates/GuardMelee.json"},
                           {"position", {routes[g][0].x, 0.0f, routes[g][0].z}},
                           {"overrides", {{"", {{"EnemyStatesManager", {{"wayPointGroup", route}}},
                                                {"NavMeshAgent", {{"radius", 0.4}, {"height", 1.8}}}}}}}});
    }
    nlohmann::json scene = {{"settings", {{"navigation", {{"agentRadius", 0.4}, {"agentHeight", 1.8}}}}},
                            {"objects", objects}};
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hb-bench-guard-field-" + std::to_string(guards) + ".json");
    std::ofstream(file) << scene.dump();
    return file;
}

void BM_GuardField(benchmark::State& state) {
    const int guards = static_cast<int>(state.range(0));
    std::filesystem::path file = WriteField(guards);
    Runtime::Options options;
    options.assetsRoot = HB_SOURCE_ASSETS_DIR;
    Runtime runtime(options);
    Log::SetConsoleEnabled(false);
    if (!runtime.LoadSceneNow(file.string())) {
        state.SkipWithError("the guard field does not load");
        return;
    }
    Application::SetTargetFrameRate(kFrameRate);
    Time::SetFixedDeltaTime(0.02f);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) runtime.FixedRateFrame();
    for (auto _ : state) runtime.FixedRateFrame();
    int patrolling = 0;
    for (const EnemyStatesManager* guard : runtime.scene().FindObjectsOfType<EnemyStatesManager>())
        patrolling += guard->state() == guard::CharStates::patrol ? 1 : 0;
    state.counters["guards"] = guards;
    state.counters["patrolling"] = patrolling;
    state.counters["per_guard"] = benchmark::Counter(static_cast<double>(state.iterations()) * guards,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove(file);
}
BENCHMARK(BM_GuardField)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
}  // namespace hb
