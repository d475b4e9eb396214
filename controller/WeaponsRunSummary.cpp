// The player's weapons in a headless run's closing line: what is carried, what is held and its
// rounds, so that a scripted run can check a reload or a weapon change.
#include "combat/Weapon.h"
#include "controller/StatesMananger.h"
#include "engine/core/RunSummary.h"
#include "engine/scene/Scene.h"

namespace hb {
namespace {

std::optional<nlohmann::json> WeaponSection(Scene& scene) {
    const StatesMananger* player = scene.FindObjectOfType<StatesMananger>();
    if (!player) return std::nullopt;
    const WeaponsManager& weapons = player->w_manager;
    nlohmann::json carried = nlohmann::json::array();
    for (const auto& weapon : weapons.m_weapons) carried.push_back(weapon->weaponActual->id);
    nlohmann::json section{{"carried", carried}, {"held", nullptr}};
    if (!weapons.HasWeapon()) return section;
    const RuntimeWeapon& held = *weapons.curWeapon;
    section["held"] = held.weaponActual->id;
    section["curAmmo"] = held.curAmmo;
    section["carryingAmmo"] = held.carryingAmmo;
    return section;
}

[[maybe_unused]] const bool weaponSection = RunSummary::AddSection("weapon", WeaponSection);

}  // namespace
}  // namespace hb
