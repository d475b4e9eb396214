#pragma once

#include "engine/input/InputBackend.h"
#include "engine/time/EngineSystem.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace hb {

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
// Each frame's input is fixed before the frame's first physics step: the system moves the back
// end on at the end of every frame (to the next frame's start time), and catches up at the first
// query of a frame it has not prepared (the frame in which it was created). Queries between
// frames see the input of the coming frame; before the first frame, that of the first.
class InputSystem : public EngineSystem {
public:
    InputSystem();

    // The running game's input system; none outside a running game.
    static InputSystem* Find();

    void SetBackend(std::unique_ptr<InputBackend> backend);
    // The back end, moved to the current frame.
    const InputBackend& Current();

    void LateFrame(float deltaSeconds) override;

    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
    std::optional<ScreenResolutionRequest> resolutionRequest;

private:
    std::unique_ptr<InputBackend> backend_;
    int64_t preparedFrame_ = 0;  // the frame whose input the back end holds; 0 for none yet
};

}  // namespace hb
