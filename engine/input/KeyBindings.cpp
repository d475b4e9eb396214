/*
 * Answers which keys drive an action by laying the player's changes over a fixed table for the
 * device. KeysOf looks in rebound_ first and falls back to the table, and Rebind accepts names
 * from that table alone. Conflicts turns the result round, from key to actions.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>

namespace hb {

const std::vector<KeyBindings::Action>& KeyBindings::Actions(Device device) {
    static const std::vector<Action> pad{
        {"Fire1", "Fire", {"righttrigger"}},
        {"Fire2", "Aim", {"lefttrigger"}},
        {"Jump", "Crouch", {"b"}},
        {"Fire3", "Sprint", {"leftshoulder", "leftstick"}},
        {"E", "Use", {"a"}},
        {"R", "Reload", {"x"}},
        {"Mouse ScrollWheel", "Next weapon", {"y", "rightshoulder"}},
    };
    if (device == Device::Gamepad) return pad;
    static const std::vector<Action> keyboard{
        {"+Vertical", "Forward", {"W", "Up"}},
        {"-Vertical", "Back", {"S", "Down"}},
        {"-Horizontal", "Left", {"A", "Left"}},
        {"+Horizontal", "Right", {"D", "Right"}},
        {"Fire1", "Fire", {}},
        {"Fire2", "Aim", {}},
        {"Jump", "Crouch", {"C", "Left Ctrl"}},
        {"Fire3", "Sprint", {"Left Shift", "Right Shift"}},
        {"E", "Use", {"E"}},
        {"R", "Reload", {"R"}},
    };
    return keyboard;
}

const KeyBindings::Action* KeyBindings::FindAction(std::string_view name, Device device) {
    const auto& actions = Actions(device);
    auto found = std::find_if(actions.begin(), actions.end(), [&](const Action& action) { return action.name == name; });
    return found == actions.end() ? nullptr : &*found;
}

const std::vector<std::string>& KeyBindings::KeysOf(std::string_view action) const {
    static const std::vector<std::string> none;
    // An action rebound to an empty list is found here too, so it has no keys rather than its
    // defaults. The reference points into rebound_, so it must not be kept across ResetToDefaults
    // or a Rebind of that action.
    if (auto found = rebound_.find(action); found != rebound_.end()) return found->second;
    const Action* known = FindAction(action, device_);
    return known ? known->defaultKeys : none;
}

bool KeyBindings::Rebind(std::string_view action, std::vector<std::string> keys) {
    const Action* known = FindAction(action, device_);
    if (!known) return false;
    // Going back to the defaults drops the entry, so rebound_ holds real differences only and the
    // bindings compare equal to untouched ones.
    if (keys == known->defaultKeys) rebound_.erase(std::string(action));
    else rebound_[std::string(action)] = std::move(keys);
    return true;
}

std::vector<KeyBindings::Conflict> KeyBindings::Conflicts() const {
    std::map<std::string, std::vector<std::string>> actionsOfKey;
    for (const Action& action : actions())
        for (const std::string& key : KeysOf(action.name)) {
            std::vector<std::string>& actions = actionsOfKey[key];
            // Actions are visited one at a time, so checking the last name is enough to keep a key
            // listed twice for one action from counting as a conflict.
            if (actions.empty() || actions.back() != action.name) actions.emplace_back(action.name);
        }
    std::vector<Conflict> conflicts;
    // With the keyboard's "Jump" rebound to "E" and the rest at defaults, this yields one
    // conflict: key "E" with actions "Jump" and "E".
    for (auto& [key, actions] : actionsOfKey)
        if (actions.size() > 1) conflicts.push_back({key, std::move(actions)});
    return conflicts;
}

}  // namespace hb
