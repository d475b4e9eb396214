#pragma once

#include "engine/math/MathTypes.h"

#include <DetourCrowd.h>

namespace hb {

class NavMesh;

// What the crowd needs to know about one agent each frame.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float acceleration = 8.0f;
};

// DetourCrowd over one nav mesh: agents that follow paths along the mesh, steer round each
// other and change velocity by at most their acceleration per second.
class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Empties the crowd and makes room for `capacity` agents on `mesh`; false on an empty mesh.
    bool Init(NavMesh& mesh, int capacity, float maxAgentRadius);
    void Clear();
    bool ready() const { return crowd_ != nullptr; }
    int capacity() const { return capacity_; }
    int count() const { return count_; }

    // The agent's id, or -1 when the crowd is full or `position` is not near the mesh. The
    // agent starts at the nearest point on the mesh.
    int Add(const Vec3& position, const NavAgentParams& params);
    void Remove(int id);
    void SetParams(int id, const NavAgentParams& params);
    bool SetTarget(int id, dtPolyRef polygon, const Vec3& point);
    void ResetTarget(int id);
    void Update(float deltaSeconds);

    Vec3 Position(int id) const;
    Vec3 Velocity(int id) const;
    // The velocity the agent steers for this frame, after avoiding its neighbours.
    Vec3 DesiredVelocity(int id) const;
    bool HasTarget(int id) const;
    bool PathPending(int id) const;
    // Along the path when its end is among the next corners; infinity while it is further.
    float RemainingDistance(int id) const;
    // Straight-line distance across to the end of the path when the end is among the next corners.
    float DistanceAcrossToEnd(int id) const;

private:
    const dtCrowdAgent& Agent(int id) const;

    dtCrowd* crowd_ = nullptr;
    NavMesh* mesh_ = nullptr;
    int capacity_ = 0;
    int count_ = 0;
};

}  // namespace hb
