/*
 * Builds one scene's walkable mesh and steps a shared crowd of agents over it. Build gathers the
 * static geometry, takes the mesh from the cache or the builder, then resets the crowd and places
 * the registered agents again, because crowd ids do not outlive a reset. Queries go through
 * mesh(), which starts a build if none has been made. The system holds agents by plain pointer, so
 * an agent has to unregister before it is destroyed.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/StaticColliderGeometry.h"
#include "engine/time/Runtime.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace hb {

namespace {
constexpr int kInitialCrowdCapacity = 32;
constexpr float kSmallestCrowdRadius = 0.5f;
// Raised whenever the builder's tuning changes, so that older caches are rebuilt.
constexpr uint32_t kBuilderVersion = 1;

// Chains the geometry hash, the raw bytes of the six sizes and the two versions, so a change in
// any of them gives another key. The walkable layers need no place here: they act only through
// which colliders were gathered.
uint64_t CacheKey(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    std::array<float, 6> numbers{settings.agentRadius, settings.agentHeight, settings.agentClimb,
                                 settings.agentSlope,  settings.cellSize,    settings.cellHeight};
    std::array<uint32_t, 2> versions{kBuilderVersion, static_cast<uint32_t>(DT_NAVMESH_VERSION)};
    uint64_t key = geometry.ContentHash();
    key = NavMeshGeometry::HashBytes(key, numbers.data(), sizeof(numbers));
    return NavMeshGeometry::HashBytes(key, versions.data(), sizeof(versions));
}

// Scene names become file names; anything but letters, digits, '-' and '_' is replaced.
std::string FileNameFor(const std::string& sceneName) {
    // "Level 1/b" becomes "Level_1_b.navmesh". Different names can share a file, as "a b" and
    // "a_b" do; the key tells their builds apart.
    std::string name = sceneName.empty() ? "scene" : sceneName;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return name + ".navmesh";
}
}  // namespace

NavigationSystem& NavigationSystem::Get() { return Runtime::Current().GetSystem<NavigationSystem>(); }

NavigationSystem* NavigationSystem::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::OnSceneLoaded(Scene& scene) { Build(scene); }

std::filesystem::path NavigationSystem::CacheFile(const Scene& scene) const {
    return Files::PersistentDataPath() / "navmesh" / FileNameFor(scene.name());
}

bool NavigationSystem::LoadFromCache(const std::filesystem::path& file, uint64_t key) {
    std::string problem;
    std::optional<std::vector<unsigned char>> data = NavMeshCache::Load(file, key, problem);
    // The problem text is filled by whichever step fails; when there is no data and no text, the
    // fallback to a fresh build is silent.
    if (data && mesh_->Load(*data, problem)) return true;
    if (!problem.empty()) Log::Info("Nav mesh cache {} is not used ({}); building afresh", file.string(), problem);
    return false;
}

void NavigationSystem::Build(Scene& scene) {
    // Set before the work starts, so that a call to mesh() made during the build, say while an
    // agent is placed, does not begin a second one.
    built_ = true;
    settings_ = NavMeshSettings::FromScene(scene);
    // Cleared first, so that a scene without geometry or a failed build ends with an empty mesh,
    // not the previous scene's.
    mesh_->Clear();
    StaticColliderGeometry::Gathered gathered = StaticColliderGeometry::Gather(scene, settings_.walkableLayers);
    if (!gathered.geometry.empty()) {
        uint64_t key = CacheKey(gathered.geometry, settings_);
        std::filesystem::path file = CacheFile(scene);
        if (!settings_.cache || !LoadFromCache(file, key)) {
            NavMeshBuildResult result = NavMeshBuilder::Build(gathered.geometry, settings_);
            std::string error = result.error;
            // Loading reports into the same string as building, so one test below covers both
            // failures. Empty data without an error leaves the mesh empty and reaches the second
            // branch.
            if (result.ok() && !result.data.empty()) mesh_->Load(result.data, error);
            if (!error.empty()) {
                Log::Error("Nav mesh for scene \"{}\" cannot be built: {}; the mesh is empty", scene.name(), error);
            } else if (mesh_->empty()) {
                Log::Error("Nav mesh for scene \"{}\": an agent of radius {} and height {} can stand nowhere on its {} "
                           "static {}; the mesh is empty",
                           scene.name(), settings_.agentRadius, settings_.agentHeight, gathered.colliderCount,
                           gathered.colliderCount == 1 ? "collider" : "colliders");
            } else if (settings_.cache && !NavMeshCache::Save(file, key, result.data)) {
                Log::Error("Nav mesh cache {} cannot be written", file.string());
            }
        }
    }
    // Doubles until the registered agents fit: 32 stay at 32, 33 get 64.
    int capacity = kInitialCrowdCapacity;
    while (capacity < static_cast<int>(agents_.size())) capacity *= 2;
    ResetCrowd(capacity);
    for (NavMeshAgent* agent : agents_) {
        if (!agent) continue;
        // A failure on the old mesh says nothing about the new one.
        agent->placementFailed_ = false;
        agent->Place(*this);
    }
}

NavigationSystem::NavigationSystem() : mesh_(std::make_unique<NavMesh>()), crowd_(std::make_unique<NavCrowd>()) {}

// Defined here, where NavMesh and NavCrowd are complete types, as unique_ptr needs to delete them.
// The crowd is destroyed before the mesh it was initialised with, by the order of the members.
NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::EnsureBuilt() {
    if (!built_) Build(Runtime::Current().scene());
}

NavMesh& NavigationSystem::mesh() {
    EnsureBuilt();
    return *mesh_;
}

bool NavigationSystem::HasMesh() { return !mesh().empty(); }

std::optional<Vec3> NavigationSystem::NearestPoint(const Vec3& point, float maxDistance) {
    return mesh().NearestPoint(point, maxDistance);
}

NavMeshPath NavigationSystem::FindPath(const Vec3& from, const Vec3& to) { return mesh().FindPath(from, to); }

bool NavigationSystem::IsReachable(const Vec3& from, const Vec3& to) { return mesh().IsReachable(from, to); }

// Ids are dropped before Init because they refer to places in the old crowd. The radius passed on
// is at least 0.5: an agent radius of 0.3 gives 0.5, one of 0.8 stays.
void NavigationSystem::ResetCrowd(int capacity) {
    for (NavMeshAgent* agent : agents_)
        if (agent) agent->crowdId_ = -1;
    crowd_->Init(*mesh_, capacity, std::max(settings_.agentRadius, kSmallestCrowdRadius));
}

NavCrowd& NavigationSystem::ReserveCrowdPlace() {
    if (!crowd_->ready() || crowd_->count() < crowd_->capacity()) return *crowd_;
    // A full crowd is made anew with twice the room; the agents on it start again from where they stand.
    std::vector<NavMeshAgent*> placed;
    // Collected before the reset, which sets each crowdId_ to -1 and so loses who was placed.
    for (NavMeshAgent* agent : agents_)
        if (agent && agent->crowdId_ >= 0) placed.push_back(agent);
    ResetCrowd(crowd_->capacity() * 2);
    for (NavMeshAgent* agent : placed) agent->Place(*this);
    return *crowd_;
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    // Comes before the agent joins the list; otherwise a first build would place it and the call
    // below would place it again.
    EnsureBuilt();
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    agent.placementFailed_ = false;
    agent.Place(*this);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    if (it == agents_.end()) return;
    agent.Leave(*crowd_);
    *it = nullptr;
}

void NavigationSystem::FrameUpdate(float deltaSeconds) {
    // Removes the slots that Unregister set to null, even on frames that return early below.
    std::erase(agents_, nullptr);
    if (!crowd_->ready() || deltaSeconds <= 0.0f) return;
    // Each agent on the mesh prepares before the single crowd step, and results are read only
    // after it, so that all of them are moved from the same state.
    for (NavMeshAgent* agent : agents_)
        if (agent->isOnNavMesh()) agent->BeforeCrowdUpdate(*this);
    crowd_->Update(deltaSeconds);
    for (NavMeshAgent* agent : agents_)
        if (agent->isOnNavMesh()) agent->AfterCrowdUpdate(*crowd_, deltaSeconds);
}

}  // namespace hb
