// The player's weapons: arming for the level, equipping, handing the weapons their input each
// frame and carrying out what they ask in return.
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
constexpr const char* kEquipState = "Equip";

// Null when the player is unarmed or the held weapon's hook is not a melee one, so strike events
// that arrive with another weapon in hand do nothing.
MeleeWeapon* HeldMeleeWeapon(const WeaponsManager& weapons) {
    return weapons.HasWeapon() ? dynamic_cast<MeleeWeapon*>(weapons.curWeapon->weaponHook.get()) : nullptr;
}
}  // namespace

void StatesMananger::SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Transform* child : object.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

// Without a registry the result is empty and source stays as the caller passed it.
std::vector<std::string> StatesMananger::MissionWeaponIds(std::string& source) const {
    const IMissionWeapons* registry = CachedInstance<IMissionWeapons>::Get(IMissionWeapons::kNoRegistry);
    if (!registry) return {};
    MissionWeaponList list = registry->CurrentMissionWeapons();
    source = std::move(list.source);
    return std::move(list.ids);
}

// Starts from an empty list, so a repeated call keeps no old records. The slots follow the order
// of the ids, and an id that is left out leaves no gap: for A, B and C with B undefined, A gets
// index 0 and C index 1.
void StatesMananger::Init_WeaponManager() {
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
        // The slot is still null when the definition has no model or the resources have no runtime
        // references; such a weapon is skipped without a message.
        if (slot) w_manager.m_weapons.push_back(std::move(slot));
    }
    w_manager.curretWeaponIndex = 0;
    // A level that gives no weapons leaves the player unarmed: nothing is held, so nothing aims,
    // fires, reloads or switches (WeaponsManager::HasWeapon).
    if (!w_manager.m_weapons.empty()) EquipeRuntimeWeapon(w_manager.m_weapons[0]);
}

// Reports failure by leaving r_w_m untouched. The record is handed over only at the end, once its
// model and hook are filled in.
void StatesMananger::CreateRuntimeWeapon(const std::string& id, std::shared_ptr<RuntimeWeapon>& r_w_m) {
    std::shared_ptr<Weapon> definition = resources ? resources->GetWeapon(id) : nullptr;
    // A definition can only have come from resources, so resources is known to be set by the time
    // runtime is read.
    if (!definition || !definition->modelPrefab || !resources->runtime) return;
    std::shared_ptr<RuntimeWeapon> record = resources->runtime->WeaponToRuntimeWeapon(definition);
    Transform* hand = anim ? anim->GetBoneTransform(HumanBodyBones::RightHand) : nullptr;
    // Without an animator or a right-hand bone the model hangs on the player itself.
    GameObject& model = Instantiate(definition->modelPrefab->root(), hand ? hand : &transform());
    // The models of all carried weapons are made at set-up, so each starts hidden.
    model.SetActive(false);
    // Clears whatever offset, turn or scale the template's root had, so the model sits exactly on
    // its parent.
    model.transform().SetLocalPosition(Vec3(0.0f));
    model.transform().SetLocalRotation(kIdentity);
    model.transform().SetLocalScale(Vec3(1.0f));
    // The player's own shots and strikes never meet the player's own weapon.
    SetLayerRecursively(model, gameObject().layer());
    record->_instance = &model;
    // The model has just been switched off, so the search has to include inactive objects.
    record->weaponHook = model.GetComponentInChildren<WeaponHook>(true);
    // Carried weapons are items too (doors and collect objectives look for them by id); they go
    // straight into the list, one record each.
    if (inventory) inventory->currentItemsList.push_back(std::make_shared<Item>(definition->id, 1));
    r_w_m = std::move(record);
}

// The weapon list, the hand hook and the animator are told in turn. Without an animator the weapon
// is still held, only the animation is left out.
void StatesMananger::EquipeRuntimeWeapon(const std::shared_ptr<RuntimeWeapon>& rw) {
    if (!rw) return;
    w_manager.Hold(rw);
    if (animHook) animHook->EquipWeapon(rw);
    if (!anim) return;
    // A fade of 0 cuts straight to the equip state on the action layer.
    anim->CrossFade(kEquipState, 0.0f, kActionLayer);
    if (rw->weaponActual) anim->SetInteger(Statics::Instance().gunTypeHash, rw->weaponActual->weaponType);
}

// The player's own way to a reload. The weapon can ask for one too, through ApplyWeaponRequests,
// and both end in StartReload.
void StatesMananger::HandleReload() {
    if (!inp.reloadInput || !w_manager.HasWeapon() || !w_manager.curWeapon->weaponHook) return;
    if (WeaponHook::CheckForReloadOnInput(*w_manager.curWeapon)) StartReload();
}

WeaponInput StatesMananger::WeaponsInput() const {
    WeaponInput input;
    input.delta = delta;
    input.nextWeapon = inp.nextweaponInput;
    input.fire = inp.fireInput;
    input.aiming = states.isAiming;
    input.shootLayer = Statics::Instance().shootLayer;
    input.position = transform().position();
    input.forward = transform().forward();
    if (mTransform) input.bodyPosition = mTransform->position();
    return input;
}

void StatesMananger::TickWeapons() { ApplyWeaponRequests(w_manager.Tick(WeaponsInput())); }

// A weapon change comes first: its opening step re-equips before the other requests are carried
// out. canTakeDown is overwritten on every call, so an offer lasts only until the next one;
// HandlePick and HandleTakeDown read it in between.
void StatesMananger::ApplyWeaponRequests(const WeaponRequests& requests) {
    if (requests.changedWeapon) StartSequence(ChangeWeapon());
    if (requests.attack.reload) StartReload();
    if (requests.attack.recoil) RecoilAnim();
    if (requests.attack.strike) StartStrike();
    canTakeDown = requests.canTakeDown;
}

// Its first step runs at once, inside the tick that began the change.
Sequence StatesMananger::ChangeWeapon() {
    SetHandsIKDisabled(true);
    // Shares the reload flag, which keeps HandlePick from picking anything up for the 1.5 seconds
    // of the change.
    states.onReload = true;
    EquipeRuntimeWeapon(w_manager.curWeapon);
    co_await wait(kChangeSeconds);
    states.onReload = false;
    SetHandsIKDisabled(false);
}

void StatesMananger::StartReload() {
    PlayReloadAnimation();
    states.onReload = true;
    SetHandsIKDisabled(true);
    StartSequence(Reload());
}

Sequence StatesMananger::Reload() {
    // The lead lets the animator move into the reload state. Without it, ActionRunning could read
    // the end of the state before and finish the reload at once.
    co_await wait(kActionLeadSeconds);
    while (ActionRunning()) co_await next_frame();
    SetHandsIKDisabled(false);
    states.onReload = false;
    // The ammunition is settled when the animation is done, not when it starts. HasWeapon is asked
    // again because frames have passed since the reload began.
    if (w_manager.HasWeapon()) WeaponHook::DecreamentAmmo(*w_manager.curWeapon);
}

void StatesMananger::StartStrike() {
    PlayStrikeAnimation();
    SetHandsIKDisabled(true);
    // From here RunsFullUpdate answers false, so the player is neither steered nor turned until
    // AttackRest clears the flag. AnimateAll stops as well, which is why PlayStrikeAnimation has
    // to zero the movement floats itself.
    states.isInteracting = true;
    StartSequence(AttackRest());
}

// The hand IK stays off after the strike, until the next weapon change or reload.
Sequence StatesMananger::AttackRest() {
    co_await wait(kActionLeadSeconds);
    while (ActionRunning()) co_await next_frame();
    states.isInteracting = false;
}

bool StatesMananger::ActionRunning() const {
    // A normalized time of 0.5 counts as running and 0.95 as done. Without an animator the answer
    // is false, so a reload or strike ends after the lead of 0.1 seconds instead of waiting
    // forever.
    return anim && anim->GetCurrentAnimatorStateInfo(kActionLayer).normalizedTime <= kActionDoneTime;
}

void StatesMananger::EnableMeleeAttack() {
    if (MeleeWeapon* melee = HeldMeleeWeapon(w_manager)) melee->EnableMeleeAttack();
}

void StatesMananger::DisableMeleeAttack() {
    if (MeleeWeapon* melee = HeldMeleeWeapon(w_manager)) melee->DisableMeleeAttack();
}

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
    // Set without the damping that AnimateAll uses, since no later tick would carry a gradual fade
    // to its end during the strike.
    anim->SetFloat(names.verticalHash, 0.0f);
    anim->SetFloat(names.horizontalHash, 0.0f);
    anim->SetTrigger(names.attackHash);
}

}  // namespace hb
