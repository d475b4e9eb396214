/*
 * Answers whether a guard posed anywhere would see a given point. The constructor stores his
 * trigger volume relative to his current pose, and Sees carries it to the asked pose, testing the
 * volume before the look. The guard is held by pointer and must outlive the view.
 */
#include "ai/GuardView.h"

#include "ai/EnemyStatesManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace hb {

GuardView::GuardView(const EnemyStatesManager& guard) : guard_(&guard) {
    if (const Collider* volume = guard.sightVolume())
        volume_ = volume->worldShape().InFrame(guard.transform().position(), guard.transform().rotation());
}

bool GuardView::Sees(const Vec3& position, const Quat& rotation, const Vec3& point, float bodyRadius) const {
    if (!volume_) return false;
    Vec3 towards(position.x - point.x, 0.0f, position.z - point.z);
    float distance = glm::length(towards);
    // The spot of the body nearest the guard: 4 m away with radius 0.5, the test is made at 3.5 m.
    // Closer than the radius, the guard's own position serves, which also avoids dividing by zero.
    Vec3 nearest = distance > bodyRadius ? point + towards * (bodyRadius / distance) : position;
    if (!volume_->FromFrame(position, rotation).Contains(nearest)) return false;
    return guard_->CouldSee(position, rotation * kForward, point);
}

}  // namespace hb
