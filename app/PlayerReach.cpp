#include "app/PlayerReach.h"

#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "world/Door.h"

#include <optional>

namespace hb {

namespace {

// A step through the doorway, and how far from it the mesh may begin on either side: the mesh
// keeps an agent's radius away from the frame and the panel.
constexpr float kThroughDoor = 1.0f;
constexpr float kMeshNearDoor = 0.8f;
// Pick-ups and objectives stand on pedestals and furniture that the mesh keeps clear of; the
// player uses them from anywhere in their trigger volumes, which reach this far.
constexpr float kArmsReach = 1.2f;

}  // namespace

PlayerReach::PlayerReach(NavMesh& mesh, const Scene& scene) : mesh_(mesh) {
    for (const Door* door : scene.FindObjectsOfType<Door>(true)) {
        const Transform& at = door->transform();
        // A door's panel spans its local x, so the way through is along its forward axis.
        std::optional<Vec3> front = mesh_.NearestPoint(at.position() + at.forward() * kThroughDoor, kMeshNearDoor);
        std::optional<Vec3> back = mesh_.NearestPoint(at.position() - at.forward() * kThroughDoor, kMeshNearDoor);
        if (front && back) doorways_.push_back({door, *front, *back});
    }
}

bool PlayerReach::CanWalk(const Vec3& from, const Vec3& to, const Door* shut) const {
    std::optional<Vec3> goal = mesh_.NearestPoint(to, kArmsReach);
    if (!goal) return false;
    std::vector<Vec3> reached{from};
    std::vector<bool> crossed(doorways_.size(), false);
    for (size_t next = 0; next < reached.size(); ++next) {
        const Vec3 here = reached[next];
        if (mesh_.IsReachable(here, *goal)) return true;
        for (size_t i = 0; i < doorways_.size(); ++i) {
            const Doorway& doorway = doorways_[i];
            if (crossed[i] || doorway.door == shut) continue;
            if (mesh_.IsReachable(here, doorway.front)) reached.push_back(doorway.back);
            else if (mesh_.IsReachable(here, doorway.back)) reached.push_back(doorway.front);
            else continue;
            crossed[i] = true;
        }
    }
    return false;
}

}  // namespace hb
