/*
 * Runs a door's lock, swing and sounds when the scene's event lists call its operations. Opening
 * relies on the inherited triggerObject, which gives both the inventory searched for the key and
 * the side to swing away from. The side chosen is remembered so that closing plays the matching
 * animation. Opening a locked door either spends the item and goes on, or shows a notification and
 * leaves the door as it was.
 */
#include "world/Door.h"

#include "controller/Inventory.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "world/INotifications.h"
#include "world/PickUp.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace hb {

HB_REGISTER(Door);

namespace {
constexpr float kDoorFade = 0.5f;
constexpr const char* kOpenRight = "OpenRight";
constexpr const char* kOpenLeft = "OpenLeft";
constexpr const char* kCloseRight = "CloseRight";
constexpr const char* kCloseLeft = "CloseLeft";
constexpr const char* kUnlockedMessage = "Door Unlocked";
constexpr const char* kRequiredSuffix = " Required";
}  // namespace

void Door::Describe(TypeBuilder<Door>& type) {
    type.Field("id", &Door::id)
        .Field("noiseRaduis", &Door::noiseRaduis)
        .Field("itemRequired", &Door::itemRequired)
        .Field("openSound", &Door::openSound)
        .Field("closeSound", &Door::closeSound)
        .Field("unlocked", &Door::unlocked)
        .Operation("OpenTheDoor", &Door::OpenTheDoor)
        .Operation("CloseTheDoor", &Door::CloseTheDoor)
        .Operation("UnlockDoor", &Door::UnlockDoor)
        .Operation("MakeInteractable", &Door::MakeInteractable)
        .Operation("MakeNoise", &Door::MakeNoise);
}

void Door::Validate(WiringCheck& check) const {
    if (!GetComponent<Animator>()) check.Problem("animator", "the door's object has no Animator");
    if (!GetComponent<AudioSource>()) check.Problem("audio", "the door's object has no AudioSource");
    // A key must exist somewhere in the level, or the door can never open. A template held on
    // its own cannot know the level it will stand in.
    if (itemRequired.empty() || !scene().IsLive()) return;
    for (const PickUp* pickUp : scene().FindObjectsOfType<PickUp>(true))
        if (pickUp->itemData && pickUp->itemData->itemID == itemRequired) return;
    // An item already held in an inventory counts too, since the list searched here is the one
    // CheckForRequiredItem looks through.
    for (const Inventory* inventory : scene().FindObjectsOfType<Inventory>(true))
        for (const std::shared_ptr<Item>& item : inventory->currentItemsList)
            if (item && item->itemID == itemRequired) return;
    check.Problem("itemRequired", fmt::format("no pick-up in the scene carries the item \"{}\"", itemRequired));
}

// Both components may be absent; PlaySound and CrossFade test for that, so the door's state still
// changes without sound or animation.
void Door::Awake() {
    animator = GetComponent<Animator>();
    audio = GetComponent<AudioSource>();
    if (animator) {
        animator->ResetTrigger(kOpenRight);
        animator->ResetTrigger(kCloseRight);
    }
    LogState();
}

void Door::LogState() const { Log::Info("door{}{}", id, unlocked ? "True" : "False"); }

void Door::OpenTheDoor() {
    // Nothing has come through the tag check yet, so there is no side to open away from.
    if (!triggerObject) return;
    LogState();
    if (!unlocked) {
        // A locked door that names no item unlocks on the first try. With an item named this stays
        // false, and the opener's inventory decides.
        unlocked = itemRequired.empty();
        if (!unlocked && !CheckForRequiredItem(triggerObject.get())) {
            Notify(itemRequired + kRequiredSuffix);
            return;
        }
    }
    PlaySound(openSound);
    // From here on the opening is certain. The refused path returns earlier, so openState stays
    // untouched and a later CloseTheDoor does not react to the refusal.
    openState = true;
    unlocked = true;
    openLeft = false;
    Vec3 toOpener = triggerObject->transform().position() - transform().position();
    // The sign tells which side the opener stands on. For a door at the origin facing (0, 0, 1),
    // an opener at (0, 0, -2) gives -2 and OpenRight, while one at (0, 0, 2) gives 2 and OpenLeft.
    // Exactly 0 also goes left.
    if (glm::dot(toOpener, transform().forward()) < 0.0f) {
        CrossFade(kOpenRight);
        return;
    }
    openLeft = true;
    CrossFade(kOpenLeft);
}

// Has side effects despite its name: on a match it takes the item from the opener, announces the
// unlocking and sets unlocked. An opener without an Inventory counts as not having the item.
bool Door::CheckForRequiredItem(GameObject* opener) {
    Inventory* inventory = opener ? opener->GetComponent<Inventory>() : nullptr;
    if (!inventory) return false;
    for (const std::shared_ptr<Item>& item : inventory->currentItemsList) {
        if (!item || item->itemID != itemRequired) continue;
        // `item` refers into the list that the removal works on, so a separate shared_ptr keeps
        // the object alive during the call. Returning straight after also avoids stepping through
        // a list that has just changed.
        inventory->RemoveItem(std::shared_ptr<Item>(item));
        Notify(kUnlockedMessage);
        unlocked = true;
        return true;
    }
    return false;
}

// Does nothing unless the door is open, so an exit after a refused opening plays no closing sound
// or animation.
void Door::CloseTheDoor() {
    if (!openState) return;
    openState = false;
    PlaySound(closeSound);
    CrossFade(openLeft ? kCloseLeft : kCloseRight);
}

void Door::UnlockDoor() { unlocked = true; }

void Door::MakeInteractable(bool state) {
    if (BoxCollider* volume = GetComponent<BoxCollider>()) volume->SetEnabled(state);
}

void Door::MakeNoise() {}

// Opening and closing share one audio source, so the clip has to be set before each play.
void Door::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (!audio) return;
    audio->clip = clip;
    audio->Play();
}

void Door::CrossFade(const char* state) {
    if (animator) animator->CrossFade(state, kDoorFade);
}

// Without a notification manager the message is dropped and the door carries on as usual.
void Door::Notify(const std::string& text) {
    if (INotifications* notifications = CachedInstance<INotifications>::Get(INotifications::kMissing))
        notifications->ShowMainNotification(text);
}

}  // namespace hb
