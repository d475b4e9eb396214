#pragma once

#include "engine/input/KeyBindings.h"
#include "engine/input/LookSettings.h"
#include "engine/math/MathTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// The keys that the game asks about by key code.
enum class KeyCode { E, R, Escape };

// "E", "R", "Escape"; none for any other name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// A scripted touch on the user interface: a tap at a screen point (pixels from the bottom-left
// corner), or a click on the control at an object path ("MainMenu/LevelSelection/Level0").
struct ScriptedPointerAction {
    enum class Kind { Tap, Click };
    Kind kind = Kind::Tap;
    Vec2 position{0.0f};
    std::string control;
    int line = 0;  // of the input script, for messages
};

// A source of input for the touch-controls layer: the scripted timeline of headless runs, or a
// device (keyboard and mouse, gamepad, on-screen touch controls). The input system moves it to
// each frame once, before anything of that frame asks, and then asks it by name; every answer
// holds for the whole frame, physics steps included.
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Moves to the input of the frame that starts at `frameStart` seconds of unscaled time.
    virtual void BeginFrame(double frameStart) = 0;

    // Axes are -1..1 for sticks and keys, or a per-frame increment for look and wheel axes.
    // A device may smooth Axis; RawAxis is the value as it stands. Unknown names read 0.
    virtual float Axis(std::string_view name) const = 0;
    virtual float RawAxis(std::string_view name) const = 0;
    virtual bool Button(std::string_view name) const = 0;
    virtual bool ButtonDown(std::string_view name) const = 0;
    virtual bool ButtonUp(std::string_view name) const = 0;
    virtual bool KeyDown(KeyCode key) const = 0;
    // The key came up in this frame.
    virtual bool KeyUp(KeyCode key) const = 0;
    // Taps and clicks that a script asks the user interface for in this frame; devices send
    // their pointers to the user interface themselves.
    virtual std::vector<ScriptedPointerAction> PointerActions() const { return {}; }
    // The name of a keyboard key that went down in this frame ("Space", "Left Shift"), for the
    // settings screen to bind; empty for none. Scripts work actions, not keys.
    virtual std::string KeyPressed() const { return {}; }
    // The same for a gamepad's buttons and triggers ("b", "lefttrigger").
    virtual std::string PadButtonPressed() const { return {}; }
    // The player's keys, gamepad buttons and look settings. A script names its buttons and axes
    // itself, so only devices take them.
    virtual void SetControls(const KeyBindings& /*keys*/, const KeyBindings& /*pad*/, const LookSettings& /*look*/) {}
};

}  // namespace hb
