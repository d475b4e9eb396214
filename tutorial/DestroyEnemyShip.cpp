/*
 * Completes a step after a set number of reported deaths. OnEnemyDeath only counts; the check made
 * while the step is current compares the count with EnemyToDestroy.
 */
#include "tutorial/DestroyEnemyShip.h"

#include "engine/data/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace hb {

HB_REGISTER(DestroyEnemyShip);

void DestroyEnemyShip::Describe(TypeBuilder<DestroyEnemyShip>& type) {
    type.Field("EnemyToDestroy", &DestroyEnemyShip::EnemyToDestroy)
        .Field("killId", &DestroyEnemyShip::killId)
        .Field("enemyPrefab", &DestroyEnemyShip::enemyPrefab)
        .Field("enemySpawnPoint", &DestroyEnemyShip::enemySpawnPoint)
        .Operation("OnEnemyDeath", &DestroyEnemyShip::OnEnemyDeath)
        .Operation("SpawnEnemy", &DestroyEnemyShip::SpawnEnemy);
}

void DestroyEnemyShip::OnEnemyDeath() { ++currentEnemies; }

void DestroyEnemyShip::CheckIfHappening() {
    if (completed) return;
    inited = true;
    // The count can already be past the target at the first check: 3 early deaths complete a step
    // that wants 2, which == would miss.
    if (currentEnemies >= EnemyToDestroy) ReportCompletion();
}

}  // namespace hb
