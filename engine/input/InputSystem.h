#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/TouchStyle.h"
#include "engine/time/EngineSystem.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace hb {

class ScriptedInputBackend;

enum class CursorLockMode { None, Locked, Confined };

// A request for the platform's screen mode; the window back end applies it, headless runs keep it.
struct ScreenResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    int refreshRate = 0;  // 0: the platform's default
};

// The touch-controls layer of one runtime: its back end, the pointer state and the screen
// request. Created on first use; it plays the runtime's input script when there is one (headless
// runs), and otherwise answers no input until a device back end is set.
//
// Each frame's input is fixed first in the frame (ReadInput moves the back end on to the frame's
// start time), before anything reads it. A query of a frame not yet prepared (the frame in
// which the system was created) catches up. Queries between frames see the input of the frame
// just run; before the first frame, that of the first.
class InputSystem : public EngineSystem {
public:
    static constexpr SystemKind kKind = SystemKind::Input;
    InputSystem();

    // The running game's input system; none outside a running game.
    static InputSystem* Find();

    void SetBackend(std::unique_ptr<InputBackend> backend);
    // Kept for the back end of now and any set later.
    void SetControls(const KeyBindings& keys, const KeyBindings& pad, const LookSettings& look);
    // The back end, moved to the current frame.
    const InputBackend& Current();
    // The back end when it plays a script (headless runs), else null.
    ScriptedInputBackend* Scripted();

    void ReadInput() override;

    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
    std::optional<ScreenResolutionRequest> resolutionRequest;
    // For the window to lay out and draw the touch controls by.
    TouchStyle touchStyle;

private:
    std::unique_ptr<InputBackend> backend_;
    KeyBindings keys_;
    KeyBindings pad_{KeyBindings::Device::Gamepad};
    LookSettings look_;
    void PrepareFrame(int64_t frame, double frameStart);

    int64_t preparedFrame_ = 0;  // the frame whose input the back end holds; 0 for none yet
};

}  // namespace hb
