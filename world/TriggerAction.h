#pragma once

#include "engine/events/EventList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace hb {

class Collider;
template <class T>
class TypeBuilder;

// A trigger volume that reacts to bodies carrying one of its tags: it remembers the object of the
// last one that passed (entering or leaving) and raises the scene's lists. Doors and motion
// sensors build on it.
class TriggerAction : public Component {
    HB_TYPE(TriggerAction, Component)

public:
    static void Describe(TypeBuilder<TriggerAction>& type);

    std::vector<std::string> TriggerTags;
    EventList OnTriggerEnterEvent;
    EventList OnTriggerExitEvent;

    // The first tag of TriggerTags that the body carries wins; on a match the body's object
    // becomes triggerObject.
    bool CheckTags(const Collider& other);
    GameObject* TriggerObject() const { return triggerObject.get(); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    Ref<GameObject> triggerObject;
};

}  // namespace hb
