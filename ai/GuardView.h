#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/ColliderShape.h"

#include <optional>

namespace hb {

class EnemyStatesManager;

// What one guard would see from a pose of his round: his trigger volume, carried to the pose,
// holds the point, and his look reaches a player standing there (EnemyStatesManager::CouldSee).
// A guard without a volume sees nothing, as in the game.
class GuardView {
public:
    explicit GuardView(const EnemyStatesManager& guard);

    // `bodyRadius`: the volume wakes the guard as soon as it touches a body this wide standing at
    // the point, not only once it holds the point.
    bool Sees(const Vec3& position, const Quat& rotation, const Vec3& point, float bodyRadius = 0.0f) const;
    const EnemyStatesManager& guard() const { return *guard_; }

private:
    const EnemyStatesManager* guard_;
    std::optional<ColliderShape> volume_;  // in the guard's own frame
};

}  // namespace hb
