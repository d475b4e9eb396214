/*
 * Counts the guards who could see a point at some time on their routes. The constructor samples
 * each guard's route into poses once and pairs them with his GuardView; GuardsSeeing then only
 * tests those poses. Guards moved or rerouted afterwards need a new SightCoverage.
 */
#include "ai/SightCoverage.h"

#include "ai/EnemyStatesManager.h"
#include "ai/WaypointGroup.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace hb {

SightCoverage::SightCoverage(const Scene& scene) {
    for (const EnemyStatesManager* guard : scene.FindObjectsOfType<EnemyStatesManager>())
        watchers_.push_back({GuardView(*guard), RouteCycle(*guard)});
}

std::vector<SightCoverage::Pose> SightCoverage::RouteCycle(const EnemyStatesManager& guard) {
    std::vector<Vec3> points;
    if (const WaypointGroup* group = guard.wayPointGroup.get())
        for (const Ref<Transform>& point : group->wayPoints)
            if (point) points.push_back(point->position());
    const Transform& at = guard.transform();
    // One point gives no leg to walk, so the guard is judged from where he stands now.
    if (points.size() < 2) return {{at.position(), at.forward(), at.rotation()}};
    std::vector<Pose> poses;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec3 from = points[i], to = points[(i + 1) % points.size()];
        Vec3 flat(to.x - from.x, 0.0f, to.z - from.z);
        float length = glm::length(flat);
        if (length < 1e-4f) continue;
        Vec3 forward = flat / length;
        Quat rotation = Rotation::LookRotation(forward);
        // Rounded up so that no step exceeds kRouteStep: a 3.2 m leg gets 7 steps of about 0.46 m.
        // The leg's end is left out because the next leg starts there, facing its own way.
        int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / kRouteStep)));
        for (int step = 0; step < steps; ++step)
            poses.push_back({from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)), forward, rotation});
    }
    // Reached when all points share one horizontal spot and every leg was skipped.
    if (poses.empty()) poses.push_back({at.position(), at.forward(), at.rotation()});
    return poses;
}

int SightCoverage::GuardsSeeing(const Vec3& point) const {
    int seeing = 0;
    // Each guard adds at most one, however many of his poses see the point.
    for (const Watcher& watcher : watchers_)
        seeing += std::any_of(watcher.poses.begin(), watcher.poses.end(),
                              [&](const Pose& pose) { return watcher.view.Sees(pose.position, pose.rotation, point); });
    return seeing;
}

}  // namespace hb
