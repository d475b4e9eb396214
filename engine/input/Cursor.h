#pragma once

#include "engine/input/InputSystem.h"

namespace hb {

// Pointer lock and visibility, applied by the window back end.
class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace hb
