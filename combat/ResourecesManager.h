#pragma once

#include "combat/RuntimeReferences.h"
#include "engine/data/Asset.h"
#include "engine/data/Described.h"
#include "engine/data/Template.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;
class Weapon;

// The registry of weapon kinds: {"type": "ResourecesManager", "runtime": "...",
// "all_weapons": ["weapons/Pistol.json", ...], "playerSkins": [...]}.
//
// The dictionary maps each id to the lowest index of all_weapons that bears it; it is never
// cleared, so an id keeps the index it got first, also across later Inits.
class ResourecesManager : public Asset {
    HB_TYPE(ResourecesManager, void)

public:
    static void Describe(TypeBuilder<ResourecesManager>& type);

    std::shared_ptr<RuntimeReferences> runtime;
    std::vector<std::shared_ptr<Weapon>> all_weapons;
    std::vector<std::shared_ptr<Template>> playerSkins;
    std::map<std::string, int> weaponDictionary;

    void Init();
    // None when no definition bears the id.
    std::shared_ptr<Weapon> GetWeapon(const std::string& id) const;
};

}  // namespace hb
