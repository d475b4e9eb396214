#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace hb {

class CameraHandler;
class StatesMananger;
class Weapon;
template <class T>
class TypeBuilder;

// Drives the player controller: sets up the player and the camera rig when the scene starts,
// then each frame reads the touch-controls layer, derives the player's flags and calls the
// player, the camera and the recoil in a fixed order, and each physics step reads the movement
// axes and calls the player's movement and the camera's follow. Nothing else in the controller
// runs on its own clock.
//
// On phones the aim and sprint buttons toggle on each press; elsewhere they act while held.
// Crouch toggles everywhere. The player may choose toggle or hold for each of the three
// (IPressModes). With no weapon in hand the player cannot aim or reload.
class InputHandler : public Component {
    HB_TYPE(InputHandler, Component)

public:
    static constexpr int kTargetFrameRate = 31;
    static constexpr float kAimDistance = 30.0f;

    static void Describe(TypeBuilder<InputHandler>& type);
    void Validate(WiringCheck& check) const override;

    float horizontal = 0.0f;
    float vertical = 0.0f;
    float mouseWheel = 0.0f;
    bool interactInput = false;
    bool aimInput = false;
    bool sprintInput = false;
    bool shootInput = false;
    bool crouchInput = false;
    bool reloadInput = false;
    bool pivotCamera = false;
    bool isInit = false;
    float delta = 0.0f;
    Ref<CameraHandler> camHolder;
    Ref<StatesMananger> states;

    // The level's frame rate is set as the scene loads, so that its first frame already runs at it.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void InitInGame();
    void GetInput_Update();
    void AimPosition();
    void InGame_UpdateStates_Update();
    void GetInput_FixedUpdate();
    void InGame_UpdateStates_FixedUpdate();
    // Stops the player until the next scene sets input up again.
    void DisablePlayerInput();

private:
    static void ReadPressed(const std::string& button, bool toggles, bool& held);
    const Weapon* HeldWeapon() const;
    bool Wired() const { return states && camHolder; }
};

}  // namespace hb
