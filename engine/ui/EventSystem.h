#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class GameObject;
template <class T>
class TypeBuilder;

// The scene's user-interface focus: the selected element, which keyboard and gamepad submit
// and the vertical axis move between. `firstSelected` is selected when the scene starts.
// Pointer input reaches the canvases with or without one; a press selects what it lands on and
// a press on nothing clears the selection.
class EventSystem : public Component {
    HB_TYPE(EventSystem, Component)

public:
    static void Describe(TypeBuilder<EventSystem>& type);

    Ref<GameObject> firstSelected;

    // The first active, enabled event system of the scene, searched on every call.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

    void Start() override;
    void OnDisable() override;

private:
    Ref<GameObject> selected_;
};

}  // namespace hb
