// The player's weapons: arming for the level, equipping, and what the weapons ask of their holder.
#include "combat/IMissionWeapons.h"
#include "combat/MeleeWeapon.h"
#include "combat/Weapon.h"
#include "combat/WeaponHook.h"
#include "controller/AnimatorHook.h"
#include "controller/Inventory.h"
#include "controller/Statics.h"
#include "controller/StatesMananger.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/World.h"

namespace hb {

namespace {
constexpr int kActionLayer = 1;
constexpr const char* kEquipState = "Equip";

MeleeWeapon* HeldMeleeWeapon(const WeaponsManager& weapons) {
    return weapons.HasWeapon() ? dynamic_cast<MeleeWeapon*>(weapons.curWeapon->weaponHook.get()) : nullptr;
}
}  // namespace

void StatesMananger::SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Transform* child : object.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

std::vector<std::string> StatesMananger::MissionWeaponIds(std::string& source) const {
    const IMissionWeapons* registry = CachedInstance<IMissionWeapons>::Get(IMissionWeapons::kNoRegistry);
    if (!registry) return {};
    MissionWeaponList list = registry->CurrentMissionWeapons();
    source = std::move(list.source);
    return std::move(list.ids);
}

void StatesMananger::Init_WeaponManager() {
    w_manager.Init(*this);
    std::string source;
    std::vector<std::string> ids = MissionWeaponIds(source);
    w_manager.m_weapons.clear();
    w_manager.curWeapon = nullptr;
    for (const std::string& id : ids) {
        if (!resources || !resources->GetWeapon(id)) {
            Log::Error("{}: no weapon is defined for the mission weapon \"{}\"; it is left out", source, id);
            continue;
        }
        std::shared_ptr<RuntimeWeapon> slot;
        CreateRuntimeWeapon(id, slot);
        if (slot) w_manager.m_weapons.push_back(std::move(slot));
    }
    w_manager.curretWeaponIndex = 0;
    // A level that gives no weapons leaves the player unarmed: nothing is held, so nothing aims,
    // fires, reloads or switches (WeaponsManager::HasWeapon).
    if (!w_manager.m_weapons.empty()) EquipeRuntimeWeapon(w_manager.m_weapons[0]);
}

void StatesMananger::CreateRuntimeWeapon(const std::string& id, std::shared_ptr<RuntimeWeapon>& r_w_m) {
    std::shared_ptr<Weapon> definition = resources ? resources->GetWeapon(id) : nullptr;
    if (!definition || !definition->modelPrefab || !resources->runtime) return;
    std::shared_ptr<RuntimeWeapon> record = resources->runtime->WeaponToRuntimeWeapon(definition);
    Transform* hand = anim ? anim->GetBoneTransform(HumanBodyBones::RightHand) : nullptr;
    GameObject& model = Instantiate(definition->modelPrefab->root(), hand ? hand : &transform());
    model.SetActive(false);
    model.transform().SetLocalPosition(Vec3(0.0f));
    model.transform().SetLocalRotation(kIdentity);
    model.transform().SetLocalScale(Vec3(1.0f));
    // The player's own shots and strikes never meet the player's own weapon.
    SetLayerRecursively(model, gameObject().layer());
    record->_instance = &model;
    record->weaponHook = model.GetComponentInChildren<WeaponHook>(true);
    // Carried weapons are items too (doors and collect objectives look for them by id); they go
    // straight into the list, one record each.
    if (inventory) inventory->currentItemsList.push_back(std::make_shared<Item>(definition->id, 1));
    r_w_m = std::move(record);
}

void StatesMananger::EquipeRuntimeWeapon(const std::shared_ptr<RuntimeWeapon>& rw) {
    if (!rw) return;
    if (rw->_instance) rw->_instance->SetActive(true);
    if (animHook) animHook->EquipWeapon(rw);
    if (anim) {
        anim->CrossFade(kEquipState, 0.0f, kActionLayer);
        if (rw->weaponActual) anim->SetInteger(Statics::Instance().gunTypeHash, rw->weaponActual->weaponType);
    }
    w_manager.curWeapon = rw;
}

void StatesMananger::HandleReload() {
    if (!inp.reloadInput || !w_manager.HasWeapon()) return;
    if (WeaponHook* hook = w_manager.curWeapon->weaponHook.get()) hook->CheckForReloadOnInput();
}

void StatesMananger::EnableMeleeAttack() {
    if (MeleeWeapon* melee = HeldMeleeWeapon(w_manager)) melee->EnableMeleeAttack();
}

void StatesMananger::DisableMeleeAttack() {
    if (MeleeWeapon* melee = HeldMeleeWeapon(w_manager)) melee->DisableMeleeAttack();
}

Animator* StatesMananger::HolderAnimator() const { return anim.get(); }

LayerMask StatesMananger::ShootLayer() const { return Statics::Instance().shootLayer; }

void StatesMananger::SetHandsIKDisabled(bool disabled) {
    if (!animHook) return;
    animHook->disable_o_h = disabled;
    animHook->disable_m_h = disabled;
}

void StatesMananger::RecoilAnim() {
    if (animHook) animHook->RecoilAnim();
}

void StatesMananger::PlayReloadAnimation() {
    if (anim) anim->SetTrigger(Statics::Instance().reloadHash);
}

void StatesMananger::PlayStrikeAnimation() {
    if (!anim) return;
    const Statics& names = Statics::Instance();
    anim->SetFloat(names.verticalHash, 0.0f);
    anim->SetFloat(names.horizontalHash, 0.0f);
    anim->SetTrigger(names.attackHash);
}

}  // namespace hb
