#pragma once

#include "controller/Interactive.h"
#include "engine/events/ClassEvent.h"
#include "engine/events/EventList.h"
#include "engine/scene/Ref.h"

#include <string>

namespace hb {

class Collider;
class GameObject;
template <class T>
class TypeBuilder;

// A switch, a terminal, a safe: using it plays an animation on the player and holds the player
// in a pose for interactTime seconds, then raises Interacted (which collect objectives count) and
// OnEndInteracting. It stays usable: whether it hides or locks itself is up to the scene.
class InteractObject : public Interactive {
    HB_TYPE(InteractObject, Interactive)

public:
    static void Describe(TypeBuilder<InteractObject>& type);

    // Raised with the interactable whose interaction has just ended.
    static inline const ClassEvent<Interactive&> OnInteracted;

    float interactTime = 0.0f;
    std::string interactAnimName;
    Ref<GameObject> InteractPos;
    EventList OnStartInteracting;
    EventList OnEndInteracting;

    void Interact(StatesMananger& statesMananger) override;
    Sequence Interaction(Ref<StatesMananger> states);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Validate(WiringCheck& check) const override;

    float InteractTimer() const { return interactTimer; }

private:
    float interactTimer = 0.0f;
};

}  // namespace hb
