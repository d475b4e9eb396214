#pragma once

namespace hb {

// The player's state flags, shared by reference between the input handler, the state manager,
// the camera rig, the animation bridge and the weapons. Owned by the player's StatesMananger.
struct ControllerStates {
    bool onGround = false;
    bool isAiming = false;
    bool isCrouching = false;
    bool isRunning = false;
    bool isInteracting = false;
    bool onReload = false;
    bool canPick = false;
};

}  // namespace hb
