/*
 * Reads the input devices and drives the player and camera from them. Each update turns raw input
 * into fields here, derives the player's flags and inputs from those, and then ticks the player,
 * camera, recoil and weapons, so they all work from the same frame's values. The physics step does
 * the same for the movement axes. InitInGame opens the input by setting isInit and
 * DisablePlayerInput closes it; the ticks go on either way.
 */
#include "controller/InputHandler.h"

#include "combat/Weapon.h"
#include "controller/AnimatorHook.h"
#include "controller/CameraHandler.h"
#include "controller/PressMode.h"
#include "controller/StatesMananger.h"
#include "controller/Statics.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Application.h"
#include "engine/time/Time.h"

#include <cmath>

namespace hb {

HB_REGISTER(InputHandler);

void InputHandler::Describe(TypeBuilder<InputHandler>& type) {
    type.Field("camHolder", &InputHandler::camHolder)
        .Field("states", &InputHandler::states)
        .Operation("DisablePlayerInput", &InputHandler::DisablePlayerInput);
}

void InputHandler::Validate(WiringCheck& check) const {
    if (!camHolder) check.Missing("camHolder");
    if (!states) check.Missing("states");
}

void InputHandler::Awake() { Application::SetTargetFrameRate(kTargetFrameRate); }

void InputHandler::Start() { InitInGame(); }

void InputHandler::InitInGame() {
    Application::SetTargetFrameRate(kTargetFrameRate);
    if (!Wired()) return;  // reported when the scene loaded
    states->Init();
    camHolder->Init(*this);
    // Set last, after both set-ups. Until then the input readers deliver only neutral values.
    isInit = true;
}

void InputHandler::Update() {
    if (!Wired()) return;
    delta = Time::deltaTime();
    GetInput_Update();
    // Runs before HandleRotation, so the aim point comes from the view as it stood before this
    // frame's camera turn.
    AimPosition();
    InGame_UpdateStates_Update();
    states->Tick(delta);
    // HandleRotation and HandleMovement take no time argument, so the rig's delta is set before
    // them.
    camHolder->delta = delta;
    camHolder->HandleRotation();
    camHolder->HandleMovement();
    if (states->animHook) states->animHook->RecoilActual();
    states->TickWeapons();
}

void InputHandler::FixedUpdate() {
    if (!Wired()) return;
    delta = Time::fixedDeltaTime();
    GetInput_FixedUpdate();
    InGame_UpdateStates_FixedUpdate();
    states->FixedTick(delta);
    camHolder->FixedTick(delta);
}

// Null with empty hands; callers test the result before reading the weapon.
const Weapon* InputHandler::HeldWeapon() const {
    const WeaponsManager& weapons = states->w_manager;
    return weapons.HasWeapon() ? weapons.curWeapon->weaponActual.get() : nullptr;
}

void InputHandler::GetInput_Update() {
    const Statics& names = Statics::Instance();
    const Weapon* weapon = HeldWeapon();
    bool phone = Application::isMobilePlatform();
    // An automatic weapon fires for as long as the button is held, any other once per press.
    shootInput = weapon && weapon->autoGun ? Input::GetButton(names.fireInput) : Input::GetButtonDown(names.fireInput);
    const IPressModes* chosen = CachedInstance<IPressModes>::Get();
    PressModes modes = chosen ? chosen->Modes() : PressModes();
    ReadPressed(names.aimInput, modes.Toggles(&PressModes::aim, phone), aimInput);
    ReadPressed(names.crouchInput, modes.Toggles(&PressModes::crouch, phone), crouchInput);
    ReadPressed(names.sprintInput, modes.Toggles(&PressModes::sprint, phone), sprintInput);
    interactInput = Input::GetKeyDown(KeyCode::E);
    mouseWheel = Input::GetAxis("Mouse ScrollWheel");
    reloadInput = Input::GetKeyDown(KeyCode::R);
    // Also clears toggled states, so a crouch switched on earlier does not come back when input
    // reopens.
    if (!isInit) {
        mouseWheel = 0.0f;
        interactInput = aimInput = sprintInput = shootInput = crouchInput = reloadInput = false;
    }
}

// `held` is both input and result: in toggle mode the first press makes it true, it stays so
// across frames without a press, and the second press makes it false.
void InputHandler::ReadPressed(const std::string& button, bool toggles, bool& held) {
    if (!toggles) held = Input::GetButton(button);
    else if (Input::GetButtonDown(button)) held = !held;
}

void InputHandler::AimPosition() {
    const Transform* view = camHolder->camTrans.get();
    // With no view the last aim point stays in place.
    if (!view) return;
    states->inp.aimPosition = view->position() + view->forward() * kAimDistance;
}

void InputHandler::InGame_UpdateStates_Update() {
    ControllerStates& flags = states->states;
    InputVariables& inp = states->inp;
    const Weapon* weapon = HeldWeapon();
    bool aimable = weapon && weapon->aimable;
    flags.isAiming = aimInput && !flags.isInteracting && !flags.onReload && aimable;
    // The order matters: isRunning needs this frame's isCrouching, and canSwitch below needs this
    // frame's isRunning. crouchInput itself survives a fall, so a toggled crouch resumes on
    // landing.
    flags.isCrouching = crouchInput && flags.onGround;
    flags.isRunning = sprintInput && !flags.isCrouching;
    inp.fireInput = shootInput;
    inp.interactInput = interactInput;
    bool canSwitch = !flags.isInteracting && !flags.onReload && !flags.isRunning;
    // The 0.1 threshold ignores small wheel movement: 0.05 switches nothing, 0.2 selects the next
    // weapon.
    inp.nextweaponInput = mouseWheel > 0.1f && canSwitch;
    inp.PreviousweaponInput = mouseWheel < -0.1f && canSwitch;
    inp.reloadInput = reloadInput && aimable;
}

void InputHandler::GetInput_FixedUpdate() {
    const Statics& names = Statics::Instance();
    vertical = isInit ? Input::GetAxis(names.verticalInput) : 0.0f;
    horizontal = isInit ? Input::GetAxis(names.horizontalInput) : 0.0f;
}

void InputHandler::InGame_UpdateStates_FixedUpdate() {
    InputVariables& inp = states->inp;
    inp.vertical = vertical;
    inp.horizontal = horizontal;
    // The clamp keeps diagonals from exceeding full movement: 0.7 and 0.7 add up to 1.4 and give
    // 1, while 0.3 alone stays 0.3.
    inp.moveAmount = Mathf::Clamp01(std::abs(horizontal) + std::abs(vertical));
    const Transform& rig = camHolder->transform();
    // Normalised, so it carries direction only; the strength of the input is in moveAmount.
    inp.moveDirection = Vector::Normalized(rig.forward() * vertical + rig.right() * horizontal);
    inp.rotateDirection = rig.forward();
}

void InputHandler::DisablePlayerInput() {
    // Cleared before the null test, so input closes even without a player.
    isInit = false;
    if (!states) return;
    if (Rigidbody* body = states->rigid.get()) body->SetVelocity(Vec3(0.0f));
    states->inp.vertical = 0.0f;
    states->inp.horizontal = 0.0f;
    // The steps keep their clock after death; a frozen stride would go on making noise.
    states->inp.moveAmount = 0.0f;
}

}  // namespace hb
