/*
 * Wraps a DetourCrowd whose agents are addressed by the ids Add returns. Init binds it to a loaded
 * mesh, then parameters and targets are set per agent, Update moves them all, and the queries read
 * Detour's own agent records. Nothing is cached here but the capacity and the agent count, so
 * positions and path state are those of the last Update.
 */
#include "engine/navigation/NavCrowd.h"

#include "engine/navigation/NavMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>
#include <limits>

namespace hb {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// How far ahead an agent looks for neighbours and shortcuts, in radii (DetourCrowd's defaults).
constexpr float kCollisionRangeRadii = 12.0f;
constexpr float kPathOptimisationRadii = 30.0f;
constexpr float kSeparationWeight = 2.0f;
constexpr unsigned char kUpdateFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

dtCrowdAgentParams ToDetour(const NavAgentParams& params, bool avoiding) {
    dtCrowdAgentParams detour{};
    detour.radius = params.radius;
    detour.height = params.height;
    detour.maxAcceleration = params.acceleration;
    detour.maxSpeed = params.maxSpeed;
    // With a radius of 0.5, neighbours are looked for within 6 units and path shortcuts within 15.
    detour.collisionQueryRange = params.radius * kCollisionRangeRadii;
    detour.pathOptimizationRange = params.radius * kPathOptimisationRadii;
    detour.separationWeight = kSeparationWeight;
    detour.updateFlags = avoiding ? kUpdateFlags | DT_CROWD_OBSTACLE_AVOIDANCE : kUpdateFlags;
    detour.obstacleAvoidanceType = 0;
    detour.queryFilterType = 0;
    return detour;
}
}  // namespace

NavCrowd::NavCrowd() = default;

NavCrowd::~NavCrowd() { Clear(); }

void NavCrowd::Clear() {
    // Runs on a crowd that was never set up too, as dtFreeCrowd accepts null.
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_ = nullptr;
    capacity_ = 0;
    count_ = 0;
}

bool NavCrowd::Init(NavMesh& mesh, int capacity, float maxAgentRadius) {
    Clear();
    if (mesh.empty() || capacity <= 0) return false;
    crowd_ = dtAllocCrowd();
    if (!crowd_->init(capacity, maxAgentRadius, mesh.detour())) {
        Clear();
        return false;
    }
    // Coarse sampling (5 directions, 2 rings, 1 refinement): enough for guards passing each other.
    dtObstacleAvoidanceParams avoidance;
    // Slot 0 already holds Detour's defaults after init; copying them first keeps the fields not
    // set below. ToDetour points each agent at this slot.
    std::memcpy(&avoidance, crowd_->getObstacleAvoidanceParams(0), sizeof(avoidance));
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    // The mesh is borrowed, and the crowd uses its Detour mesh directly: it must stay loaded until
    // this crowd is cleared or set up again.
    mesh_ = &mesh;
    capacity_ = capacity;
    return true;
}

int NavCrowd::Add(const Vec3& position, const NavAgentParams& params) {
    if (!crowd_ || count_ >= capacity_) return -1;
    dtPolyRef polygon;
    Vec3 onMesh;
    if (!mesh_->Locate(position, NavMesh::kNearExtents, polygon, onMesh)) return -1;
    dtCrowdAgentParams detour = ToDetour(params, true);
    int id = crowd_->addAgent(&onMesh.x, &detour);
    if (id < 0) return -1;
    // Detour looks up the polygon itself and may find none although Locate did. Such an agent
    // already occupies a slot, so it is given back before failing.
    if (crowd_->getAgent(id)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(id);
        return -1;
    }
    ++count_;
    return id;
}

// An id may be removed only once, since count_ drops for any id that is not negative.
void NavCrowd::Remove(int id) {
    if (!crowd_ || id < 0) return;
    crowd_->removeAgent(id);
    --count_;
}

// Velocity sampling only runs for agents that had neighbours in the last update: it picks the
// velocity from a coarse pattern of samples, which would otherwise make a lone agent's speed
// jump in steps instead of following its acceleration. The path already keeps agents off walls.
void NavCrowd::SetParams(int id, const NavAgentParams& params) {
    // The neighbour count dates from the last Update, so avoidance switches on or off only when
    // this is called again afterwards.
    dtCrowdAgentParams detour = ToDetour(params, Agent(id).nneis > 0);
    crowd_->updateAgentParameters(id, &detour);
}

bool NavCrowd::SetTarget(int id, dtPolyRef polygon, const Vec3& point) {
    // This only files the request; the path is searched for during later updates, and PathPending
    // is true meanwhile.
    return crowd_->requestMoveTarget(id, polygon, &point.x);
}

void NavCrowd::ResetTarget(int id) { crowd_->resetMoveTarget(id); }

void NavCrowd::Update(float deltaSeconds) {
    // A zero step, as in a paused game, leaves the agents untouched.
    if (crowd_ && count_ > 0 && deltaSeconds > 0.0f) crowd_->update(deltaSeconds, nullptr);
}

// Needs a crowd that is set up and an id from Add; neither is checked here.
const dtCrowdAgent& NavCrowd::Agent(int id) const { return *crowd_->getAgent(id); }

Vec3 NavCrowd::Position(int id) const { return glm::make_vec3(Agent(id).npos); }
Vec3 NavCrowd::Velocity(int id) const { return glm::make_vec3(Agent(id).vel); }
Vec3 NavCrowd::DesiredVelocity(int id) const { return glm::make_vec3(Agent(id).nvel); }

bool NavCrowd::HasTarget(int id) const {
    // A target whose path is still being searched for counts as one. An agent driven by a plain
    // velocity has no destination, so it does not.
    unsigned char state = Agent(id).targetState;
    return state != DT_CROWDAGENT_TARGET_NONE && state != DT_CROWDAGENT_TARGET_FAILED &&
           state != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool NavCrowd::PathPending(int id) const {
    unsigned char state = Agent(id).targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavCrowd::RemainingDistance(int id) const {
    const dtCrowdAgent& agent = Agent(id);
    // Detour keeps only the next few corners. Unless the last of them is flagged as the path's
    // end, their sum would be too short.
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID || agent.ncorners == 0 ||
        !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END))
        return kInfinity;
    float distance = 0.0f;
    Vec3 from = glm::make_vec3(agent.npos);
    for (int i = 0; i < agent.ncorners; ++i) {
        Vec3 corner = glm::make_vec3(&agent.cornerVerts[i * 3]);
        // From (0,0,0) by way of (3,0,0) to an end at (3,0,4) this adds 3 and 4 to give 7.
        distance += glm::distance(from, corner);
        from = corner;
    }
    return distance;
}

// Unlike RemainingDistance this does not ask for a valid target state, so it can still answer from
// the known corners while a new path is pending.
float NavCrowd::DistanceAcrossToEnd(int id) const {
    const dtCrowdAgent& agent = Agent(id);
    if (agent.ncorners == 0 || !(agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END)) return kInfinity;
    const float* end = &agent.cornerVerts[(agent.ncorners - 1) * 3];
    // Height is left out: the agent at (0,0,0) with its path's end at (3,2,4) gets 5.
    return std::hypot(end[0] - agent.npos[0], end[2] - agent.npos[2]);
}

}  // namespace hb
