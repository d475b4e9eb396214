#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace hb {

class GameObject;
template <class T>
class TypeBuilder;

// Raises OnKilled for each guard death, so that a scene can bind the deaths that count to a step
// (a DestroyEnemyShip's OnEnemyDeath). A guard taken down from behind dies without its Health
// noticing, so the guard's own death list would miss take-downs; this hears every way of dying.
// With `enemies` empty every guard counts, otherwise only the guards on those objects or below.
class EnemyKilledEvents : public Component {
    HB_TYPE(EnemyKilledEvents, Component)

public:
    static void Describe(TypeBuilder<EnemyKilledEvents>& type);

    std::vector<Ref<GameObject>> enemies;
    EventList OnKilled;

    void OnEnable() override;
    void OnDisable() override;
    void Validate(WiringCheck& check) const override;

private:
    bool Counts(const GameObject& guard) const;
};

}  // namespace hb
