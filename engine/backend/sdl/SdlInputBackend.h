#pragma once

#include "engine/backend/sdl/ButtonTable.h"
#include "engine/backend/sdl/TouchControls.h"
#include "engine/input/InputBackend.h"
#include "engine/math/MathTypes.h"

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <string>

namespace hb {

class UISystem;

// The input devices of the window, answering the touch-controls layer by name:
//
// | name                | keyboard and mouse        | gamepad                 | touch controls  |
// |---------------------|---------------------------|-------------------------|-----------------|
// | "Horizontal"        | A D, Left Right           | left stick              | stick           |
// | "Vertical"          | S W, Down Up              | left stick              | stick           |
// | "Mouse X", "Mouse Y"| mouse motion              | right stick             | drag area       |
// | "Mouse ScrollWheel" | wheel                     | Y, right shoulder: next | Next            |
// | "Fire1"             | left button               | right trigger           | Fire            |
// | "Fire2"             | right button              | left trigger            | Aim             |
// | "Jump" (crouch)     | C, left Ctrl              | B                       | Crouch          |
// | "Fire3" (sprint)    | Shift                     | left shoulder, L3       | Sprint          |
// | key E               | E                         | A                       | Use             |
// | key R               | R                         | X                       | Reload          |
// | key Escape          | Escape                    | Start                   |                 |
// | "Submit"            | Return                    | A                       |                 |
//
// The keys and the gamepad's buttons are the defaults of KeyBindings; the player may rebind all
// but Escape and Return (Start and A's confirming on a gamepad), and scale (LookSettings) or
// invert the look of each device.
//
// Keys move their axes as most engines do (towards the key at 3 per second, back at 3 per
// second, through zero at once on reversing); RawAxis is the key's own -1, 0 or 1, or the stick.
// Look axes are 0.1 per pixel of mouse motion (y up), the wheel 0.1 per notch, a "next weapon"
// press 0.2 for one frame.
//
// Pointer input also goes to the user interface: the mouse while it is not locked (a locked
// pointer clicks at the screen's centre), and a finger that lands on an interactable control or
// while the touch controls are hidden. Other fingers work the touch controls, which are shown in
// phone mode while the game holds the pointer locked (in play, not in menus).
class SdlInputBackend : public InputBackend {
public:
    struct Screen {
        int width = 1280;
        int height = 720;
        float pixelScale = 1.0f;  // drawable pixels per window coordinate
        bool pointerLocked = false;
    };

    explicit SdlInputBackend(bool phone);
    ~SdlInputBackend() override;

    void HandleEvent(const SDL_Event& event, const Screen& screen, UISystem* ui);
    void SetTouchControlsShown(bool shown);
    bool touchControlsShown() const { return touchShown_; }
    bool phone() const { return phone_; }
    // A finger has touched the screen: a touch device is in use.
    bool touchSeen() const { return touchSeen_; }
    TouchControls& touchControls() { return touch_; }

    void BeginFrame(double frameStart) override;
    float Axis(std::string_view name) const override;
    float RawAxis(std::string_view name) const override;
    bool Button(std::string_view name) const override;
    bool ButtonDown(std::string_view name) const override;
    bool ButtonUp(std::string_view name) const override;
    bool KeyDown(KeyCode key) const override;
    bool KeyUp(KeyCode key) const override;
    void SetControls(const KeyBindings& keys, const KeyBindings& pad, const LookSettings& look) override;
    std::string KeyPressed() const override { return keyPressed_; }
    std::string PadButtonPressed() const override { return padPressed_; }

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouseButton(const SDL_MouseButtonEvent& button, const Screen& screen, UISystem* ui);
    void HandleFinger(const SDL_TouchFingerEvent& finger, const Screen& screen, UISystem* ui);
    void HandleController(const SDL_Event& event);
    // A gamepad button or trigger went down or up.
    void SetPadControl(int control, bool down);
    Vec2 PadStick(SDL_GameControllerAxis xAxis, SDL_GameControllerAxis yAxis) const;
    static float Smooth(float current, float target, float dt);

    bool phone_;
    bool touchShown_ = false;
    bool touchSeen_ = false;
    ButtonTable buttons_;
    std::multimap<SDL_Scancode, std::string> keyButtons_;
    LookSettings look_;
    SDL_Scancode pressedSinceFrame_ = SDL_SCANCODE_UNKNOWN;
    std::string keyPressed_;
    std::multimap<int, std::string> padButtons_;  // gamepad control to the buttons it drives
    std::set<int> pulledTriggers_;
    int padPressedSinceFrame_ = -1;
    std::string padPressed_;
    TouchControls touch_;
    std::set<SDL_FingerID> uiFingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    Vec2 mouseMotion_{0.0f};
    float wheel_ = 0.0f;
    double lastFrame_ = 0.0;

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, float, std::less<>> rawAxes_;
    float smoothHorizontal_ = 0.0f;
    float smoothVertical_ = 0.0f;
};

}  // namespace hb
