#pragma once

#include "engine/scene/Component.h"

namespace hb {

// Hides the pointer when the scene starts and keeps it locked every frame.
class CursorLockHide : public Component {
    HB_TYPE(CursorLockHide, Component)

public:
    void Start() override;
    void Update() override;
};

}  // namespace hb
