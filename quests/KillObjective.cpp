/*
 * Counts enemy deaths that pass the objective's filters on name, way of dying and guard state. The
 * static kill event feeds OnEnemyKilled while the objective is enabled; CheckProgress later turns
 * the count into text and completion. Two lists are kept: enemyList for enemies under this object,
 * counted_ for kills already credited.
 */
#include "quests/KillObjective.h"

#include "ai/EnemyStatesManager.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <fmt/format.h>

namespace hb {

HB_REGISTER(KillObjective);

void KillObjective::Describe(TypeBuilder<KillObjective>& type) {
    type.Field("killType", &KillObjective::killType)
        .Field("state", &KillObjective::state)
        .Field("stateAny", &KillObjective::stateAny)
        .Field("enemyID", &KillObjective::enemyID)
        .Field("killAmount", &KillObjective::killAmount)
        .Field("currentAmount", &KillObjective::currentAmount)
        .Field("killAny", &KillObjective::killAny)
        .Operation("UnParentAllChildren", &KillObjective::UnParentAllChildren);
}

KillObjective::KillObjective(const std::string& nameVerb, int32_t totalAmount, const std::string& /*descrip*/,
                             bool bonus) {
    name = fmt::format("{} {} ", nameVerb, totalAmount);
    verb = nameVerb;
    killAmount = totalAmount;
    currentAmount = 0;
    isBonus = bonus;
    // Not on an object yet: the completion step waits for the quest's first check.
    ShowProgress();
}

void KillObjective::Awake() {
    enemyList.clear();
    // This list does not limit the count: an enemy elsewhere in the level is credited too if it
    // passes the filters.
    for (EnemyStatesManager* enemy : gameObject().GetComponentsInChildren<EnemyStatesManager>())
        enemyList.emplace_back(enemy);
    QuestObjective::Awake();
}

void KillObjective::OnEnable() {
    EnemyStatesManager::OnEnemyKilled.Subscribe(
        this, [this](DeathBy deathType, guard::CharStates st, EnemyStatesManager& enemy) {
            OnEnemyKilled(deathType, st, enemy);
        });
}

void KillObjective::OnDisable() { EnemyStatesManager::OnEnemyKilled.Unsubscribe(this); }

void KillObjective::UpdateProgress() { currentAmount += 1; }

void KillObjective::OnEnemyKilled(DeathBy deathType, guard::CharStates st, EnemyStatesManager& enemyState) {
    // enemyID is compared with the object's name; an empty one lets every enemy through.
    if (!enemyID.empty() && enemyState.gameObject().name != enemyID) {
        Forget(enemyState);
        return;
    }
    // An enemy reported dead twice is credited once. A kill the filters reject is not recorded
    // here.
    bool alreadyCounted = std::any_of(counted_.begin(), counted_.end(), [&](const Ref<EnemyStatesManager>& kill) { return kill == &enemyState; });
    // DeathBy::any accepts every way of dying and stateAny every state; otherwise each must match
    // exactly.
    bool wayCounts = killType == DeathBy::any || killType == deathType;
    bool stateCounts = stateAny || st == state;
    if (!alreadyCounted && wayCounts && stateCounts) {
        counted_.emplace_back(&enemyState);
        UpdateProgress();
    }
    Forget(enemyState);
}

void KillObjective::Forget(const EnemyStatesManager& dead) {
    std::erase_if(enemyList, [&](const Ref<EnemyStatesManager>& listed) { return !listed || listed.get() == &dead; });
}

// Moves the listed enemies directly under the topmost transform of this hierarchy. The top itself
// is skipped, since it cannot become its own parent.
void KillObjective::UnParentAllChildren() {
    Transform& top = transform().root();
    for (const Ref<EnemyStatesManager>& enemy : enemyList)
        if (enemy && &enemy->transform() != &top) enemy->transform().SetParent(&top);
}

void KillObjective::CheckProgress() {
    // The base check comes first, so it sees isComplete as the previous call left it: the check
    // that first reads 3 of 3 sets the flag, and the base acts on it at the next one. After that
    // the text is no longer rewritten.
    QuestObjective::CheckProgress();
    if (isComplete) return;
    ShowProgress();
}

void KillObjective::ShowProgress() {
    description = CountText(currentAmount, killAmount);
    ShowHint(description);
    // Uses >= because several kills can land between two checks.
    isComplete = currentAmount >= killAmount;
}

}  // namespace hb
