#pragma once

#include "combat/RuntimeWeapon.h"
#include "engine/data/Asset.h"
#include "engine/data/Described.h"

#include <memory>
#include <vector>

namespace hb {

class Weapon;

// The registry of carried weapons: {"type": "RuntimeReferences"}. Its list holds every record
// created since the last Init, in creation order; records are shared with the weapon list that
// holds them, so they live until both have let go.
class RuntimeReferences : public Asset {
    HB_TYPE(RuntimeReferences, void)

public:
    std::vector<std::shared_ptr<RuntimeWeapon>> runtime_Weapons;

    void Init();
    // A record with a full magazine and the definition's reserve; none, with an error line,
    // without a definition.
    std::shared_ptr<RuntimeWeapon> WeaponToRuntimeWeapon(const std::shared_ptr<Weapon>& weapon);
    // Destroys the record's model, if any, and takes it off the list, if listed.
    void RemoveRuntimeWeapon(const std::shared_ptr<RuntimeWeapon>& runtimeWeapon);
};

}  // namespace hb
