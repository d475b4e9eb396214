// How a guard notices the player by sight: the trigger volume says when to look, the look casts
// two rays from the eyes to two heights on the player.
#include "ai/EnemyStatesManager.h"
#include "controller/ISoundManager.h"
#include "controller/Statics.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Transform.h"

namespace hb {

using guard::CharStates;

namespace {
// The lower sight ray aims this much below the upper one.
constexpr float kLowerAimDrop = 1.0f;

bool MetPlayer(const RaycastHit& hit) { return hit.collider->CompareTag(Statics::Instance().playerTag); }
}  // namespace

// The sight rule that Look and CouldSee share: the eyes stand kEyeLift above the guard, the
// target must lie within fieldOfViewSight of its facing, and two rays go to two heights on it.
Vec3 EnemyStatesManager::EyeAt(const Vec3& position) { return position + kUp * kEyeLift; }

bool EnemyStatesManager::InViewAngle(float degrees) const { return degrees < fieldOfViewSight; }

std::array<Vec3, 2> EnemyStatesManager::SightAims(const Vec3& target) const {
    return {target + kUp * eyeHeight, target + kUp * (eyeHeight - kLowerAimDrop)};
}

bool EnemyStatesManager::CastSight(const Vec3& eye, const Vec3& aim, float distance, RaycastHit& hit) const {
    return Physics::Raycast(eye, Vector::Normalized(aim - eye), hit, distance, layerSight, QueryTriggerInteraction::Ignore);
}

void EnemyStatesManager::Look() {
    if (!hasSight || !lookTarget) return;
    Vec3 eye = EyeAt(transform().position());
    Vec3 toPlayer = lookTarget->position() - transform().position();
    angle = Vector::Angle(toPlayer, transform().forward());
    playerInsight = false;
    sightRays_ = {};
    if (InViewAngle(angle)) {
        std::array<Vec3, 2> aims = SightAims(lookTarget->position());
        for (int i = 0; i < 2; ++i) CastSightRay(i, eye, aims[static_cast<size_t>(i)]);
    }
    if (!playerInsight) return;
    float distance = glm::length(toPlayer);
    if (distance < attackRange) {
        ChangeState(CharStates::attack, "caught");
        target = lookTarget;
        OnPlayerCaught.Invoke();
    } else if (distance > attackRange) {
        ChangeState(CharStates::chase, "sighted");
        target = lookTarget;
        OnPlayerSighted.Invoke();
        if (ISoundManager* sounds = CachedInstance<ISoundManager>::Get()) sounds->PlaySightSound();
    }
}

void EnemyStatesManager::CastSightRay(int index, const Vec3& eye, const Vec3& aim) {
    SightRay& ray = sightRays_[index];
    ray.from = eye;
    ray.to = eye + Vector::Normalized(aim - eye) * kSightDistance;
    RaycastHit hit;
    if (!CastSight(eye, aim, kSightDistance, hit)) return;
    ray.to = hit.point;
    ray.result = SightRay::Result::blocked;
    if (!MetPlayer(hit)) return;
    ray.result = SightRay::Result::player;
    playerInsight = true;
    searchTimer = 0.0f;
}

bool EnemyStatesManager::CouldSee(const Vec3& position, const Vec3& forward, const Vec3& target) const {
    if (!hasSight || !InViewAngle(Vector::Angle(target - position, forward))) return false;
    Vec3 eye = EyeAt(position);
    for (const Vec3& aim : SightAims(target)) {
        float distance = glm::length(aim - eye);
        if (distance > kSightDistance) continue;
        RaycastHit hit;
        if (!CastSight(eye, aim, distance, hit) || MetPlayer(hit)) return true;
    }
    return false;
}

void EnemyStatesManager::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(Statics::Instance().playerTag)) return;
    playerInRange = true;
    lookTarget = &other.transform();
}

void EnemyStatesManager::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(Statics::Instance().playerTag)) return;
    playerInRange = false;
    lookTarget.Reset();
}

// The model's bones are dormant triggers too, but each has a body of its own.
const Collider* EnemyStatesManager::sightVolume() const {
    for (const Collider* collider : gameObject().GetComponentsInChildren<Collider>(true))
        if (collider->isTrigger && !collider->GetComponent<Rigidbody>()) return collider;
    return nullptr;
}

}  // namespace hb
