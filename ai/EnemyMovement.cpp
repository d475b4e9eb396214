// How a guard moves: the navigation agent carries it along the mesh at a requested speed; the
// guard keeps its body, facing and walking animation in line with the agent, keeps to the floor,
// follows its route and turns its head towards what it is after.
#include "ai/EnemyStatesManager.h"
#include "ai/WaypointGroup.h"
#include "controller/Statics.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace hb {

namespace {
constexpr float kGroundRayLift = 0.9f;
constexpr float kGroundRayLength = 1.0f;
constexpr float kGroundDrag = 4.0f;
constexpr float kAgentAcceleration = 2.0f;  // per second per second, speeding up and braking
constexpr float kSnapTurnAngle = 0.17453292f;
constexpr float kTurnRate = 5.0f;
constexpr float kStraightAhead = 0.08726646f;
constexpr float kWalkDamping = 0.2f;
constexpr float kWaypointReach = 1.0f;
constexpr float kLookAtLift = 1.5f;

Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }
bool IsZero(const Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }
bool HasHeading(const Vec3& v) { return glm::length(Flat(v)) > 1e-4f; }
}  // namespace

// Trigger volumes (other guards' sight volumes among them) are no floor.
bool EnemyStatesManager::OnGround(Vec3& point, Vec3& normal) const {
    Vec3 origin = transform().position() + kUp * kGroundRayLift;
    RaycastHit hit;
    if (!Physics::Raycast(origin, -kUp, hit, kGroundRayLength, ignoreForGroundLayers, QueryTriggerInteraction::Ignore))
        return false;
    point = hit.point;
    normal = hit.normal;
    return true;
}

bool EnemyStatesManager::StandOnGround() {
    Vec3 point, normal;
    if (!OnGround(point, normal)) return false;
    transform().SetPosition(point);
    return true;
}

float EnemyStatesManager::FindAngle(const Vec3& fromVector, const Vec3& toVector, const Vec3& upVector) {
    if (IsZero(toVector)) return 0.0f;
    float degrees = Vector::Angle(fromVector, toVector);
    if (glm::dot(glm::cross(fromVector, toVector), upVector) < 0.0f) degrees = -degrees;
    return degrees * Mathf::kDeg2Rad;
}

// Turns towards `direction` on the ground plane; a direction with no heading (standing still)
// keeps the rotation the guard has.
void EnemyStatesManager::FaceAlong(const Vec3& direction, float rate) {
    if (!HasHeading(direction)) return;
    Quat facing = Rotation::LookRotation(Vector::Normalized(Flat(direction)), kUp);
    Quat current = rigid ? rigid->rotation() : transform().rotation();
    Quat turned = Rotation::Slerp(current, facing, Mathf::Clamp01(rate));
    if (rigid) rigid->SetRotation(turned);
    else transform().SetRotation(turned);
}

void EnemyStatesManager::HandleMovement(float moveSpeed, Vec3 targetPos) {
    if (rigid) rigid->drag = states.onGround ? kGroundDrag : 0.0f;
    if (IsZero(targetPos)) targetPos = transform().position();
    if (!nav) return;
    nav->speed = Mathf::MoveTowards(nav->speed, moveSpeed, kAgentAcceleration * delta);
    nav->SetDestination(targetPos);
    Vec3 v = nav->desiredVelocity();
    if (HasHeading(v) && std::abs(FindAngle(transform().forward(), v, kUp)) < kSnapTurnAngle)
        transform().LookAt(transform().position() + Flat(v));
    // The agent moves the position; the body only carries the agent's velocity so that what it
    // bumps into, and a take-down's push, see the guard moving.
    if (rigid) rigid->SetVelocity(v);
    FaceAlong(v, kTurnRate * delta);
    if (anim) anim->SetFloat(Statics::Instance().verticalHash, glm::length(v), kWalkDamping, delta);
}

void EnemyStatesManager::HandleRotation(float /*moveSpeed*/, const Vec3& targetPos) {
    if (rigid) rigid->drag = states.onGround ? kGroundDrag : 0.0f;
    if (IsZero(targetPos)) return;
    Vec3 d = Vector::Normalized(Flat(targetPos - transform().position()));
    float a = FindAngle(transform().forward(), d, transform().up());
    FaceAlong(d, kTurnRate * delta);
    if (anim) anim->SetFloat(Statics::Instance().horizontalHash, std::abs(a) < kStraightAhead ? 0.0f : 2.0f * a);
}

void EnemyStatesManager::HandleWayPoints() {
    if (glm::length(transform().position() - target->position()) < kWaypointReach) stayTimer += delta;
    if (stayTimer > wayPointStayTime) AssignWayPoint();
}

// Points off the nav mesh were reported at set-up and are passed over; a route with none left
// keeps the guard where it stands.
void EnemyStatesManager::AssignWayPoint() {
    stayTimer = 0.0f;
    int count = static_cast<int>(usablePoints_.size());
    for (int step = 0; step < count; ++step) {
        currentWaypoint = (currentWaypoint + 1) % count;
        if (RoutePointUsable(currentWaypoint)) break;
    }
    if (RoutePointUsable(currentWaypoint)) target = wayPointGroup->wayPoints[currentWaypoint];
}

void EnemyStatesManager::OnAnimatorIK(int /*layerIndex*/) {
    if (hasSight) HandleLookIK();
}

void EnemyStatesManager::HandleLookIK() {
    if (!anim || !target) return;
    bool watching = states.onAttack || (curStates == guard::CharStates::chase && angle < fieldOfViewSight);
    anim->SetLookAtWeight(watching ? 1.0f : 0.0f, 0.5f, 0.3f, 0.3f);
    anim->SetLookAtPosition(target->position() + kUp * kLookAtLift);
}

}  // namespace hb
