#include "combat/Weapon.h"

#include "combat/WeaponHook.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <array>

namespace hb {

HB_REGISTER(Weapon);

namespace {

template <class Number>
std::string NotNegative(Number value) {
    return value < 0 ? "must not be negative" : "";
}

// The numbers a weapon cannot do without: a default would make a gun that fires every frame or
// never reloads without anyone noticing.
constexpr std::array<const char*, 4> kRequired{"modelPrefab", "fireRate", "ammoPerMag", "gunDamage"};

// A weapon is read like any described asset, then checked as a whole: every number it cannot do
// without is given, and its model carries the behaviour that makes it a weapon.
std::shared_ptr<Asset> LoadWeapon(const Json& document, ReadContext& context, AssetDatabase&) {
    for (const char* key : kRequired)
        if (!document.contains(key)) context.Fail(fmt::format("missing \"{}\"", key));
    auto weapon = std::make_shared<Weapon>();
    Json fields = document;
    fields.erase("type");
    Weapon::StaticType().ReadFields(weapon.get(), fields, context);
    ReadContext::Scope scope(context, "modelPrefab");
    if (!weapon->modelPrefab) context.Fail("expected a model template");
    if (!weapon->modelPrefab->root().GetComponentInChildren<WeaponHook>(true))
        context.Fail("the model has no WeaponHook or MeleeWeapon");
    return weapon;
}

[[maybe_unused]] const bool weaponLoaderRegistered = [] {
    AssetDatabase::RegisterJsonLoader("Weapon", LoadWeapon);
    return true;
}();

}  // namespace

void Weapon::Describe(TypeBuilder<Weapon>& type) {
    type.Field("id", &Weapon::id)
        .Field("modelPrefab", &Weapon::modelPrefab)
        .Field("m_h_IK", &Weapon::m_h_IK)
        .Field("fireRate", &Weapon::fireRate, NotNegative<float>)
        .Field("gunFov", &Weapon::gunFov)
        .Field("gunDamage", &Weapon::gunDamage, NotNegative<int>)
        .Field("ammoCarrying", &Weapon::ammoCarrying)
        .Field("maxAmmo", &Weapon::maxAmmo, NotNegative<int>)
        .Field("ammoPerMag", &Weapon::ammoPerMag, NotNegative<int>)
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
