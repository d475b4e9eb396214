/*
 * Loads the weapon registry from JSON and finds weapons by id. A loader registered at start-up
 * reads the plain fields through the type description and the weapon list entry by entry. Init
 * then builds the id dictionary that GetWeapon searches, so lookups find nothing until Init has
 * run.
 */
#include "combat/ResourecesManager.h"

#include "combat/Weapon.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"

namespace hb {

HB_REGISTER(ResourecesManager);

namespace {

// A weapon that does not load costs the game that weapon only: its error (file and place) is
// logged and the registry goes on without it, so the level still loads.
std::vector<std::shared_ptr<Weapon>> ReadWeapons(const Json& list, ReadContext& context) {
    if (!list.is_array()) codec_detail::Expected(context, "an array", list);
    std::vector<std::shared_ptr<Weapon>> weapons;
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope scope(context, i);
        // The try sits inside the loop so that one bad entry ends only its own turn.
        try {
            std::shared_ptr<Weapon> weapon;
            Codec<std::shared_ptr<Weapon>>::Read(list[i], weapon, context);
            // Entries left out close the gap: if the second of three fails, the third gets index
            // 1.
            if (weapon) weapons.push_back(std::move(weapon));
        } catch (const DataError& error) {
            Log::Error("{} (the weapon is left out)", error.what());
        }
    }
    return weapons;
}

std::shared_ptr<Asset> LoadRegistry(const Json& document, ReadContext& context, AssetDatabase&) {
    auto registry = std::make_shared<ResourecesManager>();
    Json fields = document;
    fields.erase("type");
    // Taken out of the copy so that ReadFields does not read the list; ReadWeapons does it below,
    // with its own error handling.
    fields.erase("all_weapons");
    ResourecesManager::StaticType().ReadFields(registry.get(), fields, context);
    if (document.contains("all_weapons")) {
        ReadContext::Scope scope(context, "all_weapons");
        registry->all_weapons = ReadWeapons(document["all_weapons"], context);
    }
    return registry;
}

// Initialising this constant is what registers the loader, before any code asks for it by name.
[[maybe_unused]] const bool resourcesLoaderRegistered = [] {
    AssetDatabase::RegisterJsonLoader("ResourecesManager", LoadRegistry);
    return true;
}();

}  // namespace

void ResourecesManager::Describe(TypeBuilder<ResourecesManager>& type) {
    type.Field("runtime", &ResourecesManager::runtime)
        .Field("all_weapons", &ResourecesManager::all_weapons)
        .Field("playerSkins", &ResourecesManager::playerSkins);
}

void ResourecesManager::Init() {
    // try_emplace keeps an existing entry, so ids a, b, a give a the index 0 and b the index 1.
    for (size_t i = 0; i < all_weapons.size(); ++i)
        if (all_weapons[i]) weaponDictionary.try_emplace(all_weapons[i]->id, static_cast<int>(i));
    if (runtime) runtime->Init();
}

std::shared_ptr<Weapon> ResourecesManager::GetWeapon(const std::string& id) const {
    auto found = weaponDictionary.find(id);
    if (found == weaponDictionary.end()) return nullptr;
    auto index = static_cast<size_t>(found->second);
    // The dictionary outlives changes to the list, so a remembered index may lie past its end.
    return index < all_weapons.size() ? all_weapons[index] : nullptr;
}

}  // namespace hb
