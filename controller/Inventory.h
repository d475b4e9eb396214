#pragma once

#include "controller/Item.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace hb {

class Interactive;
template <class T>
class TypeBuilder;

// What the player carries and what it can use right now. Interactables put themselves into
// interactableList when the player comes into their range and take themselves out when it
// leaves or uses them; the first entry is the one the interact input uses.
class Inventory : public Component {
    HB_TYPE(Inventory, Component)

public:
    static void Describe(TypeBuilder<Inventory>& type);

    std::vector<std::shared_ptr<Item>> currentItemsList;
    std::vector<Ref<Interactive>> interactableList;

    void Init();
    // A record the inventory holds already is not added again, so an item taken twice (the same
    // pick-up used twice, or listed twice) counts once.
    void AddItem(std::shared_ptr<Item> item);
    // Takes out that very record, not another one with the same id.
    void RemoveItem(const std::shared_ptr<Item>& item);
    bool Holds(const std::shared_ptr<Item>& item) const;

    // Range bookkeeping: one occurrence in, one out. Entries whose object is gone are dropped.
    void AddInteractable(Interactive& interactive);
    void RemoveInteractable(const Interactive& interactive);
    Interactive* FirstInteractable();
};

}  // namespace hb
