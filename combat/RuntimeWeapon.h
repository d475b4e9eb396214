#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace hb {

class Weapon;
class WeaponHook;

// One carried weapon: its rounds, its model in the hand and its behaviour. Created by
// RuntimeReferences and shared between that registry and the player's weapon list.
struct RuntimeWeapon {
    int curAmmo = 0;
    int carryingAmmo = 0;
    int ammoPerMag = 0;
    Ref<GameObject> _instance;
    Ref<WeaponHook> weaponHook;
    std::shared_ptr<Weapon> weaponActual;
};

}  // namespace hb
