#pragma once

#include "tutorial/Tutorial.h"

#include <memory>
#include <string>

namespace hb {

class Template;
class Transform;

// Done once EnemyToDestroy guard deaths have been reported to OnEnemyDeath (the scene binds it
// to the deaths that count); deaths before the step starts count too.
class DestroyEnemyShip : public Tutorial {
    HB_TYPE(DestroyEnemyShip, Tutorial)

public:
    static void Describe(TypeBuilder<DestroyEnemyShip>& type);

    int EnemyToDestroy = 0;
    std::string killId;
    std::shared_ptr<Template> enemyPrefab;
    Ref<Transform> enemySpawnPoint;
    int currentEnemies = 0;
    bool inited = false;

    void OnEnemyDeath();
    void SpawnEnemy() {}
    void CheckIfHappening() override;
};

}  // namespace hb
