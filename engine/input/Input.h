#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/InputSystem.h"

#include <string>
#include <string_view>

namespace hb {

// The touch-controls layer, asked by name. Outside a running game every query reads 0 or false.
class Input {
public:
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // Held this frame; went down this frame; came up this frame.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any keyboard key that went down this frame, by its name; empty for none.
    static std::string KeyPressed();
    static std::string PadButtonPressed();

    // The screen service: asks the platform for a screen mode (kept for the window back end).
    static void SetScreenResolution(int width, int height, bool fullScreen, int refreshRate = 0);
    static std::optional<ScreenResolutionRequest> screenResolutionRequest();
};

}  // namespace hb
