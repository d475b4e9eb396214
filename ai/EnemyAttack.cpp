/*
 * Links the attack to the manager on the same object and starts attackTimer at 1, whatever the
 * scene data held.
 */
#include "ai/EnemyAttack.h"

#include "ai/EnemyStatesManager.h"
#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(EnemyAttack);

void EnemyAttack::Describe(TypeBuilder<EnemyAttack>& type) { type.Field("attackTimer", &EnemyAttack::attackTimer); }

void EnemyAttack::Start() {
    states = GetComponent<EnemyStatesManager>();
    attackTimer = 1.0f;
}

}  // namespace hb
