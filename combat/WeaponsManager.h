#pragma once

#include "combat/RuntimeWeapon.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace hb {

class StatesMananger;

// The player's weapon list and the held weapon, owned by the player's StatesMananger.
// The held weapon may be absent: the player then cannot aim, fire or reload.
struct WeaponsManager {
    std::vector<std::string> mainWeapon_ids;
    std::vector<std::shared_ptr<RuntimeWeapon>> m_weapons;
    std::shared_ptr<RuntimeWeapon> curWeapon;
    int curretWeaponIndex = 0;
    Ref<StatesMananger> states;
    float timer = 0.0f;
};

}  // namespace hb
