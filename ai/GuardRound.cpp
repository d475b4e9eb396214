/*
 * Plays a guard's patrol forward in fixed time steps without running the guard. The constructor
 * copies the start pose, stay time and route points, so the later calls never read the guard
 * again. Poses then walks that copy, and FirstCycleSeconds gives a length to ask it for.
 */
#include "ai/GuardRound.h"

#include "ai/EnemyStatesManager.h"
#include "ai/WaypointGroup.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace hb {

namespace {

// A guard's stay at a point begins this far from it.
constexpr float kAtPoint = 1.0f;

Vec3 Horizontal(const Vec3& v) { return Vec3(v.x, 0.0f, v.z); }

}  // namespace

GuardRound::GuardRound(const EnemyStatesManager& guard)
    : start_(guard.transform().position()), startForward_(guard.transform().forward()), stay_(guard.wayPointStayTime) {
    if (const WaypointGroup* group = guard.wayPointGroup.get())
        for (const Ref<Transform>& point : group->wayPoints)
            if (point) points_.push_back(point->position());
}

std::vector<GuardRound::Pose> GuardRound::Poses(float seconds) const {
    std::vector<Pose> poses;
    Vec3 at = start_;
    Vec3 forward = Horizontal(startForward_);
    size_t next = 0;
    float stayed = -1.0f;  // below 0 while walking
    for (float second = 0.0f; second <= seconds; second += kStep) {
        // Recorded before the step is taken, so the first pose is the untouched start; a guard
        // without points repeats it.
        poses.push_back({second, at, Rotation::LookRotation(forward)});
        if (points_.empty()) continue;
        // His stay counts from a metre out, and he walks on to the point meanwhile.
        Vec3 way = Horizontal(points_[next] - at);
        float distance = glm::length(way);
        // On the point itself there is no direction to divide out, so he keeps his last heading.
        // Elsewhere a step covers 1.5 * 0.25 = 0.375 m, capped at the distance left so that he
        // cannot overshoot.
        if (distance > 1e-4f) {
            forward = way / distance;
            at += (points_[next] - at) * std::min(1.0f, EnemyStatesManager::kPatrolSpeed * kStep / distance);
        }
        if (stayed < 0.0f && glm::length(Horizontal(points_[next] - at)) < kAtPoint) stayed = 0.0f;
        if (stayed < 0.0f) continue;
        stayed += kStep;
        if (stayed > stay_) {
            stayed = -1.0f;
            next = (next + 1) % points_.size();
        }
    }
    return poses;
}

float GuardRound::FirstCycleSeconds() const {
    if (points_.empty()) return 0.0f;
    float walk = glm::length(Horizontal(points_[0] - start_));
    for (size_t i = 0; i < points_.size(); ++i) walk += glm::length(Horizontal(points_[(i + 1) % points_.size()] - points_[i]));
    // A stay of 3 s ends at the first count above it, 3.25 s, hence the added kStep. The first
    // point is stayed at twice, on arrival and on closing the loop, hence the added one.
    return walk / EnemyStatesManager::kPatrolSpeed + static_cast<float>(points_.size() + 1) * (stay_ + kStep);
}

}  // namespace hb
