#pragma once

#include "ai/GuardView.h"
#include "engine/math/MathTypes.h"

#include <vector>

namespace hb {

class EnemyStatesManager;
class Scene;

// Where the guards of a scene can see a player over one cycle of their routes: each guard is
// walked along its waypoints (closing the loop) in steps of kRouteStep, facing the way it walks,
// and at each pose asked whether its trigger volume holds the point and its look would see a
// player there (EnemyStatesManager::CouldSee). A guard without a route keeps its pose.
class SightCoverage {
public:
    static constexpr float kRouteStep = 0.5f;

    explicit SightCoverage(const Scene& scene);

    // How many guards see a player standing at `point` at some moment of the cycle.
    int GuardsSeeing(const Vec3& point) const;
    size_t guardCount() const { return watchers_.size(); }

private:
    struct Pose {
        Vec3 position;
        Vec3 forward;
        Quat rotation;
    };
    struct Watcher {
        GuardView view;
        std::vector<Pose> poses;
    };

    static std::vector<Pose> RouteCycle(const EnemyStatesManager& guard);

    std::vector<Watcher> watchers_;
};

}  // namespace hb
