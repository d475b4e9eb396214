#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// Which keyboard keys, or which gamepad buttons, drive which action. The keyboard's actions are
// the input names that keys can work: the buttons "Fire1", "Fire2", "Jump", "Fire3", the keys "E"
// and "R", and the two directions of each movement axis ("+Vertical" forward, "-Vertical",
// "+Horizontal" right, "-Horizontal"). Keys go by their names on the keyboard as SDL names them
// ("W", "Left Shift", "Space"). Escape (pause, closing panels) and Return are not rebound, so no
// binding locks a player out of the menus.
//
// A gamepad's actions are the same buttons and keys and "Mouse ScrollWheel" (a press is a step to
// the next weapon); its buttons and triggers go by SDL's names for them ("a", "leftshoulder",
// "righttrigger"). The sticks move and look, Start pauses and A also confirms in menus: those stay.
//
// Only the actions the player rebound are held; every other action keeps its default keys. One
// key may drive several actions: Conflicts lists those, for the settings screen to show.
class KeyBindings {
public:
    enum class Device { Keyboard, Gamepad };

    struct Action {
        std::string_view name;
        std::string_view label;  // as the settings screen shows it
        std::vector<std::string> defaultKeys;
    };
    struct Conflict {
        std::string key;
        std::vector<std::string> actions;
    };

    KeyBindings() = default;
    explicit KeyBindings(Device device) : device_(device) {}

    static const std::vector<Action>& Actions(Device device = Device::Keyboard);
    static const Action* FindAction(std::string_view name, Device device = Device::Keyboard);
    Device device() const { return device_; }
    const std::vector<Action>& actions() const { return Actions(device_); }

    // The keys of an action, its defaults unless rebound; none for a name that is no action.
    const std::vector<std::string>& KeysOf(std::string_view action) const;
    // Replaces an action's keys; false, and nothing changed, for a name that is no action.
    bool Rebind(std::string_view action, std::vector<std::string> keys);
    void ResetToDefaults() { rebound_.clear(); }

    // The actions the player rebound, with their keys.
    const std::map<std::string, std::vector<std::string>, std::less<>>& rebound() const { return rebound_; }
    // Keys that drive more than one action, in key order, each with its actions in table order.
    std::vector<Conflict> Conflicts() const;

    bool operator==(const KeyBindings&) const = default;

private:
    Device device_ = Device::Keyboard;
    std::map<std::string, std::vector<std::string>, std::less<>> rebound_;
};

}  // namespace hb
