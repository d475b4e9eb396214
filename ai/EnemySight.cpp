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

void EnemyStatesManager::Look() {
    if (!hasSight || !lookTarget) return;
    Vec3 eye = transform().position() + kUp * kEyeLift;
    Vec3 toPlayer = lookTarget->position() - transform().position();
    angle = Vector::Angle(toPlayer, transform().forward());
    playerInsight = false;
    sightRays_ = {};
    if (angle < fieldOfViewSight) {
        CastSightRay(0, eye, eyeHeight);
        CastSightRay(1, eye, eyeHeight - 1.0f);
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

void EnemyStatesManager::CastSightRay(int index, const Vec3& eye, float height) {
    Vec3 aim = lookTarget->position() + kUp * height;
    Vec3 direction = Vector::Normalized(aim - eye);
    SightRay& ray = sightRays_[index];
    ray.from = eye;
    ray.to = eye + direction * kSightDistance;
    RaycastHit hit;
    if (!Physics::Raycast(eye, direction, hit, kSightDistance, layerSight, QueryTriggerInteraction::Ignore)) return;
    ray.to = hit.point;
    ray.result = SightRay::Result::blocked;
    if (!hit.collider->CompareTag(Statics::Instance().playerTag)) return;
    ray.result = SightRay::Result::player;
    playerInsight = true;
    searchTimer = 0.0f;
}

bool EnemyStatesManager::CouldSee(const Vec3& position, const Vec3& forward, const Vec3& target) const {
    if (!hasSight || Vector::Angle(target - position, forward) >= fieldOfViewSight) return false;
    Vec3 eye = position + kUp * kEyeLift;
    for (float height : {eyeHeight, eyeHeight - 1.0f}) {
        Vec3 aim = target + kUp * height;
        float distance = glm::length(aim - eye);
        if (distance > kSightDistance) continue;
        RaycastHit hit;
        if (!Physics::Raycast(eye, Vector::Normalized(aim - eye), hit, distance, layerSight,
                              QueryTriggerInteraction::Ignore) ||
            hit.collider->CompareTag(Statics::Instance().playerTag))
            return true;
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
