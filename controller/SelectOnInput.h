#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"

namespace hb {

template <class T>
class TypeBuilder;

// Lets a menu be driven by a directional input: the first vertical input after the menu became
// active selects `selectedObject`; the next activation arms it again.
class SelectOnInput : public Component {
    HB_TYPE(SelectOnInput, Component)

public:
    static void Describe(TypeBuilder<SelectOnInput>& type);
    void Validate(WiringCheck& check) const override;

    Ref<EventSystem> eventSystem;
    Ref<GameObject> selectedObject;
    bool buttonSelected = false;

    void Update() override;
    void OnDisable() override;
};

}  // namespace hb
