/*
 * Hands an item to the player and, separately, holds the player in a pose. Interact raises the
 * start list, starts the animation and the timed sequence, then calls PickUpItem, which informs
 * listeners, unlocks a matching weapon and fills the inventory. The sequence only handles the
 * pose, the range and the end list, so the item does not depend on its finishing.
 */
#include "world/PickUp.h"

#include "combat/RuntimeWeapon.h"
#include "combat/Weapon.h"
#include "controller/Inventory.h"
#include "controller/StatesMananger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"
#include "controller/ISoundManager.h"

namespace hb {

HB_REGISTER(PickUp);

void PickUp::Describe(TypeBuilder<PickUp>& type) {
    type.Field("itemData", &PickUp::itemData)
        .Field("interactTime", &PickUp::interactTime)
        .Field("interactAnimName", &PickUp::interactAnimName)
        .Field("InteractPos", &PickUp::InteractPos)
        .Field("OnStartInteracting", &PickUp::OnStartInteracting)
        .Field("OnEndInteracting", &PickUp::OnEndInteracting);
}

void PickUp::Validate(WiringCheck& check) const {
    if (!InteractPos) check.Missing("InteractPos");
    if (!itemData) check.Missing("itemData");
    else if (itemData->itemID.empty()) check.Problem("itemData", "the item has no itemID");
}

void PickUp::OnTriggerEnter(Collider& other) { EnterRange(other); }

void PickUp::OnTriggerExit(Collider& other) { LeaveRange(other); }

void PickUp::Interact(StatesMananger& statesMananger) {
    OnStartInteracting.Invoke();
    Log::Info("ItemPicked");
    interactTimer = 0.0f;
    CrossFadePlayer(statesMananger, interactAnimName);
    // A sequence belongs to an active object: one that OnStartInteracting switched off holds no
    // pose, though the item is still handed over.
    if (gameObject().activeInHierarchy()) StartSequence(Interaction(&statesMananger));
    PickUpItem(statesMananger);
    if (ISoundManager* sounds = CachedInstance<ISoundManager>::Get()) sounds->PlayPickSound();
}

void PickUp::PickUpItem(StatesMananger& states) {
    Inventory* inventory = states.inventory.get();
    // The very record taken before: the inventory and the objectives have counted it already.
    bool alreadyCarried = inventory && inventory->Holds(itemData);
    // A player without an inventory never counts as carrying the item, so the event is then raised
    // on each use.
    if (!alreadyCarried && OnItemPicked.subscriberCount() > 0) OnItemPicked.Invoke(*this);
    if (itemData && itemData->type == itemType::weapon) {
        for (const std::shared_ptr<RuntimeWeapon>& weapon : states.w_manager.m_weapons) {
            // The item's itemID must equal the weapon's id; empty slots are skipped and only the
            // first match is unlocked.
            if (!weapon || !weapon->weaponActual || weapon->weaponActual->id != itemData->itemID) continue;
            weapon->weaponActual->hasWeapon = true;
            break;
        }
    }
    // Without an inventory the event and the weapon unlock have still taken effect, and leaving
    // the range is left to the end of Interaction.
    if (!inventory) return;
    inventory->AddItem(itemData);
    LeaveRange(states);
}

// Passes the flag on without changing it, so the parameter follows whatever value the player's
// state holds.
void PickUp::SetInteractingFromFlag(StatesMananger& states) {
    SetInteractingParameter(states, states.states.isInteracting);
}

Sequence PickUp::Interaction(Ref<StatesMananger> states) {
    while (true) {
        if (!states) co_return;
        SetInteractingFromFlag(*states);
        // With interactTime 0.5 and frames of 0.25 s, the pose is held at 0, 0.25 and 0.5, and the
        // pass at 0.75 ends it. The parameter is refreshed on that last pass too.
        if (interactTimer > interactTime) break;
        if (InteractPos) DrawTowardsPose(*states, InteractPos->transform(), Time::deltaTime());
        interactTimer += Time::deltaTime();
        co_await next_frame();
    }
    // No new test of states is needed, as nothing has suspended since the one at the top of this
    // pass.
    LeaveRange(*states);
    OnEndInteracting.Invoke();
}

}  // namespace hb
