#pragma once

#include "controller/Interactive.h"
#include "controller/Item.h"
#include "engine/events/ClassEvent.h"
#include "engine/events/EventList.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace hb {

class Collider;
class GameObject;
template <class T>
class TypeBuilder;

// An interactable that hands its item to the player: the record goes into the inventory at once,
// ItemPicked tells the collect objectives, a weapon item makes that weapon selectable, and the
// player is held in the pick-up pose for interactTime seconds. Hiding the picked object is the
// scene's business (OnStartInteracting or OnEndInteracting).
class PickUp : public Interactive {
    HB_TYPE(PickUp, Interactive)

public:
    static void Describe(TypeBuilder<PickUp>& type);

    // Raised with the pick-up that was used, before its item is in the inventory.
    static inline const ClassEvent<PickUp&> OnItemPicked;

    std::shared_ptr<Item> itemData;
    float interactTime = 0.0f;
    std::string interactAnimName;
    Ref<GameObject> InteractPos;
    EventList OnStartInteracting;
    EventList OnEndInteracting;

    void Interact(StatesMananger& statesMananger) override;
    void PickUpItem(StatesMananger& states);
    Sequence Interaction(Ref<StatesMananger> states);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Validate(WiringCheck& check) const override;

private:
    void SetInteractingFromFlag(StatesMananger& states);

    float interactTimer = 0.0f;
};

}  // namespace hb
