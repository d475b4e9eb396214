#pragma once

#include "engine/math/MathTypes.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/time/EngineSystem.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace hb {

class NavCrowd;
class NavMesh;
class NavMeshAgent;
class Scene;

// The scene's nav mesh and the crowd of agents on it.
//
// Building: when a scene loads (before its objects wake), the mesh is built from the scene's
// static colliders with the scene's navigation settings (see NavMeshSettings). The runtime
// only creates this system when something first asks for it, so whatever asks first (an
// agent being enabled, a query) builds the mesh of the scene then running; from then on every
// scene load rebuilds it. A scene with no static colliders on walkable layers gets an empty
// mesh quietly (menus have none); a scene whose colliders give no walkable surface, or that
// cannot be built, gets an error line and an empty mesh. On an empty mesh agents stand and
// queries find nothing.
//
// With the scene's "cache" setting the build is kept in the data folder under navmesh/, keyed
// by the triangles and settings it was built from; a cache that fails any check is rebuilt.
//
// Each frame, after the per-frame updates, every enabled agent is stepped together so that
// they avoid each other, and their objects are moved.
class NavigationSystem : public EngineSystem {
public:
    static constexpr SystemKind kKind = SystemKind::Navigation;
    static NavigationSystem& Get();
    // None while no runtime is running or nothing has asked for navigation yet.
    static NavigationSystem* Find();

    // The mesh and the crowd are held apart so that game code sees no Detour header.
    NavigationSystem();
    ~NavigationSystem() override;

    void OnSceneLoaded(Scene& scene) override;
    void FrameUpdate(float deltaSeconds) override;

    // Rebuilds the mesh for `scene` at once (also what scene loads do).
    void Build(Scene& scene);
    NavMesh& mesh();
    // Whether the scene's mesh has anything walkable.
    bool HasMesh();
    const NavMeshSettings& settings() const { return settings_; }
    NavCrowd& crowd() { return *crowd_; }

    std::optional<Vec3> NearestPoint(const Vec3& point, float maxDistance);
    NavMeshPath FindPath(const Vec3& from, const Vec3& to);
    bool IsReachable(const Vec3& from, const Vec3& to);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // The crowd, with room for one more agent.
    NavCrowd& ReserveCrowdPlace();

private:
    void EnsureBuilt();
    bool LoadFromCache(const std::filesystem::path& file, uint64_t key);
    void ResetCrowd(int capacity);
    std::filesystem::path CacheFile(const Scene& scene) const;

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    NavMeshSettings settings_;
    std::vector<NavMeshAgent*> agents_;  // null where one left during a frame
    bool built_ = false;
};

}  // namespace hb
