#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace hb {

class NavCrowd;
class NavigationSystem;
template <class T>
class TypeBuilder;

// Moves its object along the scene's nav mesh towards a destination, steering round walls and
// round other agents. The navigation system runs every agent once per frame, after the
// per-frame updates, and then writes each agent's position (and, with `updateRotation`, its
// heading) to its object.
//
// - SetDestination may be called every frame: an unchanged point costs nothing and a moved one
//   replans the path at the next crowd update. A destination off the mesh, or on a part of it
//   the agent cannot reach, leads to the nearest point the agent can reach.
// - The agent changes velocity by at most `acceleration` per second, speeding up and slowing
//   down alike, up to `speed`. With `autoBraking` it slows down in time to stop at the
//   destination (less `stoppingDistance`); it then stands until given another destination.
// - Speed 0 brakes the agent to a stand; a disabled agent, one on an inactive object, or one
//   that is not near the mesh (an empty mesh included) stands and reports zero velocity.
// - The agent owns its object's position: other code moving the object does not move the
//   agent, and the next frame puts the object back. Warp moves the agent somewhere else.
// - With `updateRotation` off the object's rotation is never written; desiredVelocity still
//   shows which way the agent means to go, so the object's own code can turn it.
class NavMeshAgent : public Component {
    HB_TYPE(NavMeshAgent, Component)

public:
    static void Describe(TypeBuilder<NavMeshAgent>& type);

    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;  // for keeping clear of other agents; walls keep the scene's agent radius
    float height = 2.0f;
    bool updateRotation = true;

    void SetDestination(const Vec3& target);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasDestination_ && !arrived_; }
    bool pathPending() const { return pathPending_; }
    // Along the path to the destination; infinity while the end is not yet in sight.
    float remainingDistance() const { return remainingDistance_; }
    // Stops heading for the destination (the agent brakes to a stand).
    void ResetPath();
    // Places the agent at the point of the mesh nearest `position`; false when there is none.
    bool Warp(const Vec3& position);
    bool isOnNavMesh() const { return crowdId_ >= 0; }

    Vec3 velocity() const { return velocity_; }
    // The velocity the agent means to have this frame, after avoiding other agents.
    Vec3 desiredVelocity() const { return desiredVelocity_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    // Driven by the navigation system, once a frame around the crowd update.
    void Place(NavigationSystem& system);
    void Leave(NavCrowd& crowd);
    void BeforeCrowdUpdate(NavigationSystem& system);
    void AfterCrowdUpdate(NavCrowd& crowd, float deltaSeconds);
    float SteeringSpeed(const NavCrowd& crowd) const;
    void Stand();

    int crowdId_ = -1;
    bool placementFailed_ = false;
    bool hasDestination_ = false;
    bool targetDirty_ = false;
    bool arrived_ = false;
    bool pathPending_ = false;
    Vec3 destination_{0.0f};
    Vec3 velocity_{0.0f};
    Vec3 desiredVelocity_{0.0f};
    float remainingDistance_ = 0.0f;
};

}  // namespace hb
