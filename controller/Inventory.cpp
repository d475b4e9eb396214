/*
 * Keeps two independent lists: items, which are compared by pointer, and the interactables
 * currently in range, which stay in order of arrival. AddItem refuses duplicates on the way in,
 * while the same interactable may be listed several times, and entries whose object is gone are
 * dropped only when the front one is asked for.
 */
#include "controller/Inventory.h"

#include "controller/Interactive.h"
#include "engine/data/TypeBuilder.h"

#include <algorithm>

namespace hb {

HB_REGISTER(Inventory);

void Inventory::Describe(TypeBuilder<Inventory>& type) {
    type.Field("currentItemsList", &Inventory::currentItemsList).Operation("Init", &Inventory::Init);
}

void Inventory::Init() {
    currentItemsList.clear();
    interactableList.clear();
}

void Inventory::AddItem(std::shared_ptr<Item> item) {
    // Null is refused as well, and both tests run before the move below empties the parameter.
    if (!item || Holds(item)) return;
    currentItemsList.push_back(std::move(item));
}

void Inventory::RemoveItem(const std::shared_ptr<Item>& item) {
    auto found = std::find(currentItemsList.begin(), currentItemsList.end(), item);
    if (found != currentItemsList.end()) currentItemsList.erase(found);
}

bool Inventory::Holds(const std::shared_ptr<Item>& item) const {
    return std::find(currentItemsList.begin(), currentItemsList.end(), item) != currentItemsList.end();
}

void Inventory::AddInteractable(Interactive& interactive) { interactableList.emplace_back(&interactive); }

void Inventory::RemoveInteractable(const Interactive& interactive) {
    auto found = std::find_if(interactableList.begin(), interactableList.end(),
                              [&](const Ref<Interactive>& entry) { return entry.get() == &interactive; });
    if (found != interactableList.end()) interactableList.erase(found);
}

Interactive* Inventory::FirstInteractable() {
    // Dead references go first, so that the front entry is a live object or the list is empty.
    std::erase_if(interactableList, [](const Ref<Interactive>& entry) { return !entry; });
    return interactableList.empty() ? nullptr : interactableList.front().get();
}

}  // namespace hb
