/*
 * Passes guard deaths on to the scene. While enabled, the component listens to the kill event
 * shared by the guards, puts each death through Counts and invokes OnKilled for those that match.
 */
#include "tutorial/EnemyKilledEvents.h"

#include "ai/EnemyStatesManager.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"

#include <fmt/format.h>

#include <algorithm>

namespace hb {

HB_REGISTER(EnemyKilledEvents);

void EnemyKilledEvents::Describe(TypeBuilder<EnemyKilledEvents>& type) {
    type.Field("enemies", &EnemyKilledEvents::enemies).Field("OnKilled", &EnemyKilledEvents::OnKilled);
}

void EnemyKilledEvents::Validate(WiringCheck& check) const {
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (!enemies[i]) check.Missing(fmt::format("enemies[{}]", i));
        else if (!enemies[i]->GetComponentInChildren<EnemyStatesManager>(true))
            check.Problem(fmt::format("enemies[{}]", i), "no guard on it or among its children");
    }
}

void EnemyKilledEvents::OnEnable() {
    // The lambda captures this, so the subscription must end before the component does; OnDisable
    // removes it by the same key.
    EnemyStatesManager::OnEnemyKilled.Subscribe(this, [this](DeathBy, guard::CharStates, EnemyStatesManager& guard) {
        if (Counts(guard.gameObject())) OnKilled.Invoke();
    });
}

void EnemyKilledEvents::OnDisable() { EnemyStatesManager::OnEnemyKilled.Unsubscribe(this); }

bool EnemyKilledEvents::Counts(const GameObject& guard) const {
    if (enemies.empty()) return true;
    // Climbs from the guard through its parents until it meets a listed object: with a grandparent
    // listed, the third object tried matches. A list holding only empty entries matches no guard,
    // unlike an empty list.
    return std::any_of(enemies.begin(), enemies.end(), [&guard](const Ref<GameObject>& listed) {
        if (!listed) return false;
        for (const Transform* at = &guard.transform(); at; at = at->parent())
            if (&at->gameObject() == listed.get()) return true;
        return false;
    });
}

}  // namespace hb
