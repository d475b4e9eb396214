#pragma once

#include "engine/events/EventList.h"
#include "engine/ui/Selectable.h"

namespace hb {

// A control that raises `onClick` when it is clicked (pressed and released over it) or submitted
// while selected, and only while it is interactable.
class Button : public Selectable {
    HB_TYPE(Button, Selectable)

public:
    static void Describe(TypeBuilder<Button>& type);

    EventList onClick;

    // Clicks it as the pointer would.
    void Press();
    void OnPointerClick() override { Press(); }
};

}  // namespace hb
