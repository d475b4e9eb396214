/*
 * Makes a separate record for each carried weapon from its shared definition, and lists it until
 * it is removed or Init runs.
 */
#include "combat/RuntimeReferences.h"

#include "combat/Weapon.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace hb {

HB_REGISTER(RuntimeReferences);

// Only the list's own references go: no model is destroyed here.
void RuntimeReferences::Init() { runtime_Weapons.clear(); }

std::shared_ptr<RuntimeWeapon> RuntimeReferences::WeaponToRuntimeWeapon(const std::shared_ptr<Weapon>& weapon) {
    if (!weapon) {
        Log::Error("A carried weapon needs a weapon definition");
        return nullptr;
    }
    auto record = std::make_shared<RuntimeWeapon>();
    record->weaponActual = weapon;
    // The rounds are copied, so using them up leaves the shared definition unchanged.
    record->curAmmo = weapon->ammoPerMag;
    record->carryingAmmo = weapon->maxAmmo;
    record->ammoPerMag = weapon->ammoPerMag;
    runtime_Weapons.push_back(record);
    return record;
}

void RuntimeReferences::RemoveRuntimeWeapon(const std::shared_ptr<RuntimeWeapon>& runtimeWeapon) {
    if (!runtimeWeapon) return;
    if (GameObject* model = runtimeWeapon->_instance.get()) Destroy(*model);
    // Compares pointers, so another record of the same weapon kind stays listed.
    std::erase(runtime_Weapons, runtimeWeapon);
}

}  // namespace hb
