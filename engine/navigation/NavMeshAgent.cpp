/*
 * Ties one scene object to one place in the navigation system's crowd, held as crowdId_, where -1
 * means no place. SetDestination only records the point and raises targetDirty_; BeforeCrowdUpdate
 * passes it to the crowd along with fresh parameters, and AfterCrowdUpdate copies position,
 * velocity and progress back to the object. Both use crowdId_ unchecked, so Place must have
 * succeeded before they run.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hb {

HB_REGISTER(NavMeshAgent);

namespace {
// Within this of the destination (past the stopping distance) the agent has arrived.
constexpr float kArrivalTolerance = 0.05f;
// Slower than this the agent keeps its heading.
constexpr float kTurningSpeed = 0.01f;
// DetourCrowd scales the steering speed down within two radii of the path's end; below this
// share of that distance the compensation stops growing.
constexpr float kMinimumEaseShare = 0.05f;
}  // namespace

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Operation("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::SetDestination(const Vec3& target) {
    // An agent that has arrived still holds its destination, so the same point given again does
    // not restart it. After ResetPath the same point counts as new.
    if (hasDestination_ && target == destination_) return;
    destination_ = target;
    hasDestination_ = true;
    targetDirty_ = true;
    arrived_ = false;
    // Infinity until the crowd measures the path, so that a caller testing for a small distance
    // does not take a new destination for a reached one.
    remainingDistance_ = std::numeric_limits<float>::infinity();
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    targetDirty_ = false;
    arrived_ = false;
    pathPending_ = false;
    remainingDistance_ = 0.0f;
    if (NavigationSystem* system = NavigationSystem::Find(); system && crowdId_ >= 0)
        system->crowd().ResetTarget(crowdId_);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    transform().SetPosition(position);
    // The object has moved even when this returns false; a disabled agent takes no crowd place.
    if (!isActiveAndEnabled()) return false;
    NavigationSystem& system = NavigationSystem::Get();
    // Place returns early while the agent holds a place or a failure is noted, so both are cleared
    // first. The destination survives, and Place marks it for sending again from the new spot.
    Leave(system.crowd());
    placementFailed_ = false;
    Place(system);
    return isOnNavMesh();
}

void NavMeshAgent::OnEnable() { NavigationSystem::Get().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = NavigationSystem::Find()) system->Unregister(*this);
    Stand();
}

void NavMeshAgent::Stand() {
    velocity_ = Vec3(0.0f);
    desiredVelocity_ = Vec3(0.0f);
    pathPending_ = false;
}

void NavMeshAgent::Place(NavigationSystem& system) {
    // A noted failure keeps further calls from searching and logging the same error again; Warp
    // clears it.
    if (crowdId_ >= 0 || placementFailed_) return;
    NavCrowd& crowd = system.ReserveCrowdPlace();
    Vec3 position = transform().position();
    // The speed starts at 0 because BeforeCrowdUpdate sets the real one.
    crowdId_ = crowd.Add(position, {radius, height, 0.0f, std::max(0.0f, acceleration)});
    if (crowdId_ < 0) {
        placementFailed_ = true;
        Stand();
        if (system.mesh().empty())
            Log::Error("NavMeshAgent on \"{}\": the scene has no nav mesh; the agent stands",
                       gameObject().PathInScene());
        else
            Log::Error("NavMeshAgent on \"{}\" at ({:.2f}, {:.2f}, {:.2f}) is not near the nav mesh; the agent stands",
                       gameObject().PathInScene(), position.x, position.y, position.z);
        return;
    }
    // The new crowd place knows nothing of an earlier destination, so one that is still held must
    // be sent again.
    targetDirty_ = hasDestination_;
    arrived_ = false;
}

void NavMeshAgent::Leave(NavCrowd& crowd) {
    if (crowdId_ >= 0) crowd.Remove(crowdId_);
    crowdId_ = -1;
    Stand();
}

float NavMeshAgent::SteeringSpeed(const NavCrowd& crowd) const {
    float wanted = std::max(0.0f, speed);
    if (!crowd.HasTarget(crowdId_)) return wanted;
    float remaining = crowd.RemainingDistance(crowdId_);
    // Braking from v to rest takes v * v / (2 * acceleration) metres, solved here for v. At
    // acceleration 8, 1 m left allows 4 m/s, above the default speed of 3.5, while 0.25 m left
    // allows 2 m/s.
    if (autoBraking && std::isfinite(remaining))
        wanted = std::min(wanted, std::sqrt(2.0f * std::max(0.0f, acceleration) *
                                            std::max(0.0f, remaining - stoppingDistance)));
    // Undo DetourCrowd's own easing near the end, so that the agent slows down by its
    // acceleration alone (or, without auto braking, not at all).
    float easeDistance = 2.0f * radius;
    float across = crowd.DistanceAcrossToEnd(crowdId_);
    // With radius 0.5 the easing starts 1 m from the end. At 0.25 m the share is 0.25, so a wanted
    // 2 m/s is passed on as 8. The floor on the share limits the raise to 20 times and avoids a
    // division by zero at the end itself.
    if (easeDistance > 0.0f && across < easeDistance) wanted /= std::max(across / easeDistance, kMinimumEaseShare);
    return wanted;
}

void NavMeshAgent::BeforeCrowdUpdate(NavigationSystem& system) {
    NavCrowd& crowd = system.crowd();
    if (targetDirty_) {
        // Lowered before the search, so the mesh is searched once per change of destination and
        // not once per frame.
        targetDirty_ = false;
        dtPolyRef polygon;
        Vec3 onMesh;
        if (system.mesh().LocateAnywhere(destination_, polygon, onMesh)) crowd.SetTarget(crowdId_, polygon, onMesh);
    }
    // Comes after SetTarget because SteeringSpeed reads the crowd's target, and is repeated each
    // update because the braking speed falls with the distance left.
    crowd.SetParams(crowdId_, {radius, height, SteeringSpeed(crowd), std::max(0.0f, acceleration)});
}

void NavMeshAgent::AfterCrowdUpdate(NavCrowd& crowd, float deltaSeconds) {
    velocity_ = crowd.Velocity(crowdId_);
    desiredVelocity_ = crowd.DesiredVelocity(crowdId_);
    pathPending_ = crowd.PathPending(crowdId_);
    if (hasDestination_ && !arrived_) {
        remainingDistance_ = crowd.RemainingDistance(crowdId_);
        // A distance read while the path is still pending does not count as arrival. Once arrived,
        // the distance is no longer updated and the crowd target is dropped, but hasDestination_
        // stays set.
        if (!pathPending_ && remainingDistance_ <= stoppingDistance + kArrivalTolerance) {
            arrived_ = true;
            crowd.ResetTarget(crowdId_);
        }
    }
    transform().SetPosition(crowd.Position(crowdId_));

    Vec3 heading{velocity_.x, 0.0f, velocity_.z};
    // The speed test also keeps a zero vector away from normalize. Height was dropped from the
    // heading so that slopes do not tilt the object.
    if (!updateRotation || glm::length(heading) < kTurningSpeed) return;
    Quat towards = Rotation::LookRotation(glm::normalize(heading), kUp);
    // At 120 degrees per second and a frame of 1/60 s, this turns by at most 2 degrees.
    transform().SetRotation(Rotation::RotateTowards(transform().rotation(), towards, angularSpeed * deltaSeconds));
}

}  // namespace hb
