#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class EnemyStatesManager;
template <class T>
class TypeBuilder;

// What a guard does to the player in its attack state, called on every frame of that state.
class EnemyAttack : public Component {
    HB_TYPE(EnemyAttack, Component)

public:
    static void Describe(TypeBuilder<EnemyAttack>& type);

    float attackTimer = 1.0f;
    Ref<EnemyStatesManager> states;

    virtual void Attack() = 0;

    void Start() override;
};

}  // namespace hb
