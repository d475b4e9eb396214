/*
 * Gathers SDL events between frames and turns them, once a frame, into the named buttons and axes
 * that the game asks for. HandleEvent sends each event to the handler of its device: presses go
 * into the button table under a source number, while mouse and wheel movement adds up. BeginFrame
 * then latches the buttons, mixes the devices into axes and empties the sums, so a frame's events
 * must come before it and the queries after it. SetControls builds the tables that lead from keys
 * and pad controls to button names.
 */
#include "engine/backend/sdl/SdlInputBackend.h"

#include "engine/log/Log.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

// In axis units a second: a held key takes a third of a second to reach full deflection.
constexpr float kKeySensitivity = 3.0f;
constexpr float kLookPerPixel = 0.1f;
// At full deflection and before the player's own setting. A stick gives a speed, where the mouse
// and a drag give distances.
constexpr float kLookPerStickSecond = 40.0f;
constexpr float kWheelPerNotch = 0.1f;
constexpr float kWheelPerStep = 0.2f;
// As a share of full deflection; PadStick ignores anything shorter, such as the drift of a stick
// at rest.
constexpr float kStickDeadZone = 0.2f;
// Keys use their scancodes as source numbers, all below 512, so these offsets keep the devices
// apart. Letting go of the mouse button then does not release a button that a key still holds.
constexpr int kMouseSource = 1000;
constexpr int kPadSource = 2000;
// A gamepad control: a button by SDL's number, or a trigger by this and its axis.
constexpr int kTriggerControl = 100;
// SDL's button numbers start at 0, so this can be none of them.
constexpr int kNoControl = -1;

// Keys the player cannot rebind; the others come from the key bindings. Axis keys are buttons
// named after the direction they push.
struct FixedKey {
    SDL_Scancode key;
    const char* button;
};

// Both Enter keys feed one button, which stays held until the second of them is up.
constexpr FixedKey kFixedKeys[] = {
    {SDL_SCANCODE_ESCAPE, "Escape"},
    {SDL_SCANCODE_RETURN, "Submit"},
    {SDL_SCANCODE_KP_ENTER, "Submit"},
};

// A gamepad button that SetControls adds whatever the bindings say.
struct FixedPadButton {
    SDL_GameControllerButton button;
    const char* name;
};

constexpr FixedPadButton kFixedPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "Submit"},
    {SDL_CONTROLLER_BUTTON_START, "Escape"},
};

// Triggers are axes to SDL but are treated as buttons here; the sticks are read in PadStick
// instead.
bool IsTrigger(SDL_GameControllerAxis axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// "b", "righttrigger"; kNoControl for a name that is neither a button nor a trigger.
int PadControl(const std::string& name) {
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID) return button;
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    // The right trigger is axis 5 and becomes 105. A stick's axis, or a name SDL does not know,
    // fails the test and gives kNoControl.
    return IsTrigger(axis) ? kTriggerControl + axis : kNoControl;
}

std::string PadControlName(int control) {
    const char* name =
        control >= kTriggerControl
            ? SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(control - kTriggerControl))
            : SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(control));
    // SDL returns null for a number it has no name for, and a std::string must not be built from
    // null.
    return name ? name : "";
}

// Gives the name of a button in the table, not of a physical key: KeyDown(KeyCode::E) answers for
// whatever control feeds the button "E".
const char* KeyName(KeyCode key) {
    switch (key) {
        case KeyCode::E: return "E";
        case KeyCode::R: return "R";
        case KeyCode::Escape: return "Escape";
    }
    return "";
}

// From window units with y down to pixels with y up. With a pixel scale of 2 and a height of 1440,
// a y of 100 becomes 1240.
Vec2 UiPoint(float x, float y, const SdlInputBackend::Screen& screen) {
    return Vec2(x * screen.pixelScale, static_cast<float>(screen.height) - y * screen.pixelScale);
}

// The stronger of two inputs for one axis.
float Stronger(float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; }

}  // namespace

SdlInputBackend::SdlInputBackend(bool phone) : phone_(phone) {
    // Fills the tables from default-built bindings, so that input works before anyone calls
    // SetControls.
    SetControls(KeyBindings(), KeyBindings(KeyBindings::Device::Gamepad), LookSettings());
}

void SdlInputBackend::SetControls(const KeyBindings& keys, const KeyBindings& pad, const LookSettings& look) {
    // A key held through the change lets go of what it drove; it drives its new actions from its
    // next press.
    for (const auto& [key, button] : keyButtons_) buttons_.SetSource(button, key, false);
    // Has to follow the releases: once the table is empty, the key's own release finds nothing to
    // let go of and the old button would stay held.
    keyButtons_.clear();
    for (const FixedKey& fixed : kFixedKeys) keyButtons_.emplace(fixed.key, fixed.button);
    for (const KeyBindings::Action& action : KeyBindings::Actions())
        for (const std::string& name : keys.KeysOf(action.name)) {
            SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
            if (key == SDL_SCANCODE_UNKNOWN) Log::Error("Key bindings: \"{}\" of {} is no key; it is left out", name, action.name);
            else keyButtons_.emplace(key, std::string(action.name));
        }
    // Uses the same source number as SetPadControl, or the release would miss. A trigger held
    // through the change stays marked as pulled, so it must be let go before it can press its new
    // action.
    for (const auto& [control, button] : padButtons_) buttons_.SetSource(button, kPadSource + control, false);
    padButtons_.clear();
    for (const FixedPadButton& fixed : kFixedPadButtons) padButtons_.emplace(fixed.button, fixed.name);
    for (const KeyBindings::Action& action : pad.actions())
        for (const std::string& name : pad.KeysOf(action.name)) {
            int control = PadControl(name);
            if (control == kNoControl)
                Log::Error("Gamepad bindings: \"{}\" of {} is no gamepad button; it is left out", name, action.name);
            else padButtons_.emplace(control, std::string(action.name));
        }
    look_ = look;
}

SdlInputBackend::~SdlInputBackend() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlInputBackend::SetTouchControlsShown(bool shown) {
    // Only on the change from shown to hidden: a finger still resting on a control would otherwise
    // keep its button held.
    if (touchShown_ && !shown) touch_.ReleaseAll(buttons_);
    touchShown_ = shown;
}

// There may be no interface: with `ui` null, game input still works and only the pointer events
// are left out.
void SdlInputBackend::HandleEvent(const SDL_Event& event, const Screen& screen, UISystem* ui) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as movement of a made-up mouse. HandleFinger deals with
            // those, so they are dropped here rather than counted twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID || phone_) break;
            // Movement is summed because several events can arrive in a frame. It counts for the
            // look even while the pointer is free; the interface gets a position only then, as a
            // locked pointer has none that means anything.
            mouseMotion_ += Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
            if (ui && !screen.pointerLocked)
                ui->Send({PointerEvent::Kind::Move, UISystem::kMousePointer,
                          UiPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), screen)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button, screen, ui);
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign; this turns it back, so that one direction
            // means the same on either setting.
            if (!phone_) wheel_ += static_cast<float>(event.wheel.y) * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, screen, ui);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            HandleController(event);
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus may never arrive here, and
            // the buttons would stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                touch_.ReleaseAll(buttons_);
                buttons_.ReleaseAll();
            }
            break;
        default:
            break;
    }
}

void SdlInputBackend::HandleKey(const SDL_KeyboardEvent& key) {
    // The button table would ignore the system's repeats, but a key held down would be reported as
    // newly pressed again and again.
    if (key.repeat) return;
    // Noted whether the key is bound or not. With several presses in a frame, the last one wins.
    if (key.state == SDL_PRESSED) pressedSinceFrame_ = key.keysym.scancode;
    auto [first, last] = keyButtons_.equal_range(key.keysym.scancode);
    for (auto it = first; it != last; ++it) buttons_.SetSource(it->second, it->first, key.state == SDL_PRESSED);
}

void SdlInputBackend::HandleMouseButton(const SDL_MouseButtonEvent& button, const Screen& screen, UISystem* ui) {
    if (button.which == SDL_TOUCH_MOUSEID || phone_) return;
    bool down = button.state == SDL_PRESSED;
    if (button.button == SDL_BUTTON_LEFT) {
        // The game's button is fed even when the click lands on the interface; nothing here
        // consumes it.
        buttons_.SetSource("Fire1", kMouseSource + button.button, down);
        if (ui) {
            // A locked pointer clicks at the middle of the screen, on 1280 x 720 at (640, 360).
            Vec2 point = screen.pointerLocked
                             ? Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) * 0.5f
                             : UiPoint(static_cast<float>(button.x), static_cast<float>(button.y), screen);
            ui->Send({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, UISystem::kMousePointer, point});
        }
    } else if (button.button == SDL_BUTTON_RIGHT) {
        buttons_.SetSource("Fire2", kMouseSource + button.button, down);
    }
}

void SdlInputBackend::HandleFinger(const SDL_TouchFingerEvent& finger, const Screen& screen, UISystem* ui) {
    touchSeen_ = true;
    touch_.EnsureLayout(screen.width, screen.height);
    // SDL gives finger positions as shares of the window, so they need no pixel scale: 0.25 of
    // 1280 is 320. The touch controls take y down, the interface y up.
    Vec2 pixel(finger.x * static_cast<float>(screen.width), finger.y * static_cast<float>(screen.height));
    Vec2 uiPoint(pixel.x, static_cast<float>(screen.height) - pixel.y);
    // SDL's finger ids are 64 bits wide; the low 31 bits fit a pointer id and are never negative.
    auto pointerId = static_cast<int>(finger.fingerId & 0x7fffffff);
    if (finger.type == SDL_FINGERDOWN) {
        // Who gets a finger is settled when it lands and holds until it lifts, so one that slides
        // off a control still belongs to the interface. With the touch controls hidden, all
        // fingers go there.
        bool toUi = !touchShown_ || (ui && ui->ControlAt(uiPoint));
        if (toUi) {
            // Remembered even without an interface, so that the finger's later events do not reach
            // touch controls that never saw it land.
            uiFingers_.insert(finger.fingerId);
            if (ui) ui->Send({PointerEvent::Kind::Down, pointerId, uiPoint});
        } else {
            touch_.FingerDown(finger.fingerId, pixel, buttons_);
        }
        return;
    }
    bool isUi = uiFingers_.count(finger.fingerId) > 0;
    if (finger.type == SDL_FINGERMOTION) {
        if (isUi && ui) ui->Send({PointerEvent::Kind::Move, pointerId, uiPoint});
        else if (!isUi) touch_.FingerMove(finger.fingerId, pixel);
        return;
    }
    if (isUi) {
        // Forgotten once lifted, since SDL may use the id again for another touch.
        uiFingers_.erase(finger.fingerId);
        if (ui) ui->Send({PointerEvent::Kind::Up, pointerId, uiPoint});
    } else {
        touch_.FingerUp(finger.fingerId, buttons_);
    }
}

void SdlInputBackend::HandleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // This event carries a device index, the removal an instance id. Storing the pad under
            // its instance id lets the removal find it.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetPadControl(event.cbutton.button, event.cbutton.state == SDL_PRESSED);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
            int control = kTriggerControl + axis;
            // A little under half of the axis's range of 32767.
            bool pulled = event.caxis.value > 16000;
            // A trigger sends a stream of events as it moves; only crossing the threshold counts
            // as a press or a release.
            if (IsTrigger(axis) && pulled != pulledTriggers_.contains(control)) {
                if (pulled) pulledTriggers_.insert(control);
                else pulledTriggers_.erase(control);
                SetPadControl(control, pulled);
            }
            break;
        }
        default:
            break;
    }
}

// The common path of pad buttons and pulled triggers. A press is also noted when the control is
// bound to nothing.
void SdlInputBackend::SetPadControl(int control, bool down) {
    auto [first, last] = padButtons_.equal_range(control);
    for (auto it = first; it != last; ++it) buttons_.SetSource(it->second, kPadSource + control, down);
    if (down) padPressedSinceFrame_ = control;
}

// With several pads connected, the one pushed furthest decides both axes, so directions of two
// pads are never mixed.
Vec2 SdlInputBackend::PadStick(SDL_GameControllerAxis xAxis, SDL_GameControllerAxis yAxis) const {
    Vec2 strongest(0.0f);
    for (const auto& [id, pad] : pads_) {
        // SDL's y grows downwards; negated, pushing the stick up is positive.
        Vec2 value(static_cast<float>(SDL_GameControllerGetAxis(pad, xAxis)) / 32767.0f,
                   -static_cast<float>(SDL_GameControllerGetAxis(pad, yAxis)) / 32767.0f);
        float length = glm::length(value);
        if (length < kStickDeadZone) continue;
        // Stretches what lies beyond the dead zone to the full range, so the value starts from 0
        // instead of jumping to 0.2: a push of 0.6 gives 0.4 / 0.8 = 0.5. Corners are capped at
        // length 1. The length is at least 0.2 here, so the division never meets 0.
        value *= std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f) / length;
        if (glm::length(value) > glm::length(strongest)) strongest = value;
    }
    return strongest;
}

// Moves towards the target at a steady rate and stops on it without overshooting.
float SdlInputBackend::Smooth(float current, float target, float dt) {
    // Reversing starts from the middle: at 0.8 with target -1 and a dt of 0.02, the result is
    // -0.06, not 0.74. A target of 0 is left out, so a released key glides back.
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    float step = kKeySensitivity * dt;
    if (current < target) return std::min(current + step, target);
    return std::max(current - step, target);
}

// Call it once a frame, after the frame's events: a second call would find the sums empty and
// clear the presses.
void SdlInputBackend::BeginFrame(double frameStart) {
    // After a long stall, a frame counts as a quarter of a second at most, so a held stick cannot
    // swing the view far. A clock that runs back counts as 0.
    auto dt = static_cast<float>(std::clamp(frameStart - lastFrame_, 0.0, 0.25));
    lastFrame_ = frameStart;
    // Comes first because the axes below read Held and Down, which would otherwise still tell of
    // the frame before.
    buttons_.Latch();
    // Lasts for one frame; it is empty when no key was pressed.
    keyPressed_ = pressedSinceFrame_ == SDL_SCANCODE_UNKNOWN ? "" : SDL_GetScancodeName(pressedSinceFrame_);
    pressedSinceFrame_ = SDL_SCANCODE_UNKNOWN;
    padPressed_ = padPressedSinceFrame_ == kNoControl ? "" : PadControlName(padPressedSinceFrame_);
    padPressedSinceFrame_ = kNoControl;

    // Opposite keys held together cancel out to 0.
    float keyHorizontal = (buttons_.Held("+Horizontal") ? 1.0f : 0.0f) - (buttons_.Held("-Horizontal") ? 1.0f : 0.0f);
    float keyVertical = (buttons_.Held("+Vertical") ? 1.0f : 0.0f) - (buttons_.Held("-Vertical") ? 1.0f : 0.0f);
    smoothHorizontal_ = Smooth(smoothHorizontal_, keyHorizontal, dt);
    smoothVertical_ = Smooth(smoothVertical_, keyVertical, dt);
    Vec2 move = PadStick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    // Multiplied by dt because a held stick turns at a speed: full deflection over 0.02 seconds
    // gives 0.8.
    Vec2 look = PadStick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY) * kLookPerStickSecond * dt * look_.stick;
    if (touchShown_) {
        Vec2 stick = touch_.stick();
        // Compared and taken as a whole vector, which keeps the direction of the stronger stick.
        if (glm::length(stick) > glm::length(move)) move = stick;
        Vec2 drag = touch_.TakeLookDelta();
        look += Vec2(drag.x, -drag.y) * kLookPerPixel * look_.touch;
    }
    // Not scaled by dt: mouse movement is already the distance covered in the frame. Screen y runs
    // down, so it is negated to make looking up positive.
    look += Vec2(mouseMotion_.x, -mouseMotion_.y) * kLookPerPixel * look_.mouse;
    // Emptied for the next frame, or the view would go on turning after the mouse has stopped.
    mouseMotion_ = Vec2(0.0f);
    // Done after stick, drag and mouse are added up, so that it applies to all of them.
    if (look_.inverted) look.y = -look.y;

    // Only the keys are smoothed, since a stick is gradual by itself. The raw axes below take the
    // keys' plain -1, 0 or 1.
    axes_["Horizontal"] = Stronger(smoothHorizontal_, move.x);
    axes_["Vertical"] = Stronger(smoothVertical_, move.y);
    rawAxes_["Horizontal"] = Stronger(keyHorizontal, move.x);
    rawAxes_["Vertical"] = Stronger(keyVertical, move.y);
    // Two notches give 0.2. A button bound to the wheel adds one step in the frame it goes down
    // and nothing while held.
    float wheel = wheel_ * kWheelPerNotch + (buttons_.Down("Mouse ScrollWheel") ? kWheelPerStep : 0.0f);
    wheel_ = 0.0f;
    // Look and wheel are the same in both tables, as neither is smoothed.
    for (auto* table : {&axes_, &rawAxes_}) {
        (*table)["Mouse X"] = look.x;
        (*table)["Mouse Y"] = look.y;
        (*table)["Mouse ScrollWheel"] = wheel;
    }
}

// A name that is not in the table reads as 0, like an axis at rest.
float SdlInputBackend::Axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

float SdlInputBackend::RawAxis(std::string_view name) const {
    auto it = rawAxes_.find(name);
    return it == rawAxes_.end() ? 0.0f : it->second;
}

// The button queries read what the last Latch fixed, so their answers stay the same throughout a
// frame.
bool SdlInputBackend::Button(std::string_view name) const { return buttons_.Held(name); }
bool SdlInputBackend::ButtonDown(std::string_view name) const { return buttons_.Down(name); }
bool SdlInputBackend::ButtonUp(std::string_view name) const { return buttons_.Up(name); }
bool SdlInputBackend::KeyDown(KeyCode key) const { return buttons_.Down(KeyName(key)); }
bool SdlInputBackend::KeyUp(KeyCode key) const { return buttons_.Up(KeyName(key)); }

}  // namespace hb
