/*
 * Indexes the weapon definitions by id and looks them up through that index. Init has to run
 * before GetWeapon can find anything, and it also empties the registry of carried weapons.
 */
#include "combat/ResourecesManager.h"

#include "combat/Weapon.h"
#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(ResourecesManager);

void ResourecesManager::Describe(TypeBuilder<ResourecesManager>& type) {
    type.Field("runtime", &ResourecesManager::runtime)
        .Field("all_weapons", &ResourecesManager::all_weapons)
        .Field("playerSkins", &ResourecesManager::playerSkins);
}

void ResourecesManager::Init() {
    for (size_t i = 0; i < all_weapons.size(); ++i)
        if (all_weapons[i]) weaponDictionary.try_emplace(all_weapons[i]->id, static_cast<int>(i));
    if (runtime) runtime->Init();
}

std::shared_ptr<Weapon> ResourecesManager::GetWeapon(const std::string& id) const {
    auto found = weaponDictionary.find(id);
    if (found == weaponDictionary.end()) return nullptr;
    auto index = static_cast<size_t>(found->second);
    // The index may be older than the list, so a list that has since become shorter gives none.
    return index < all_weapons.size() ? all_weapons[index] : nullptr;
}

}  // namespace hb
