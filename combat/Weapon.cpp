/*
 * Ties the names used in weapon data to the members of Weapon, for the type system to use.
 */
#include "combat/Weapon.h"

#include "engine/data/TypeBuilder.h"

namespace hb {

HB_REGISTER(Weapon);

void Weapon::Describe(TypeBuilder<Weapon>& type) {
    // The strings are the names that data files use: a member can be renamed freely, but a changed
    // string no longer matches existing files. A new member needs its own entry here to be part of
    // the description.
    type.Field("id", &Weapon::id)
        .Field("modelPrefab", &Weapon::modelPrefab)
        .Field("m_h_IK", &Weapon::m_h_IK)
        .Field("fireRate", &Weapon::fireRate)
        .Field("gunFov", &Weapon::gunFov)
        .Field("gunDamage", &Weapon::gunDamage)
        .Field("ammoCarrying", &Weapon::ammoCarrying)
        .Field("maxAmmo", &Weapon::maxAmmo)
        .Field("ammoPerMag", &Weapon::ammoPerMag)
        .Field("weaponType", &Weapon::weaponType)
        .Field("hasWeapon", &Weapon::hasWeapon)
        .Field("autoGun", &Weapon::autoGun)
        .Field("hasScope", &Weapon::hasScope)
        .Field("aimable", &Weapon::aimable)
        .Field("reloadSound", &Weapon::reloadSound)
        .Field("ammoOutSound", &Weapon::ammoOutSound)
        .Field("recoilY", &Weapon::recoilY)
        .Field("recoilX", &Weapon::recoilX);
}

}  // namespace hb
