#pragma once

#include "engine/scene/Component.h"

namespace hb {

// On a panel the player must click (pause, level complete, level failed): while it shows, the
// pointer is free and visible, so that its buttons can be reached with the mouse. The scene
// deactivates whatever keeps the pointer locked for play while the panel is up.
class FreePointer : public Component {
    HB_TYPE(FreePointer, Component)

public:
    void OnEnable() override;
};

}  // namespace hb
