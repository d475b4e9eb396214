/*
 * Lets the player rebind keys or gamepad buttons by pressing one. Listen puts a button into
 * waiting, Update polls the input on later frames, and Bind stores the pressed key in the shared
 * settings and applies it. ShowKeys then redraws every label from those settings. listening_ holds
 * the index of the waiting action, or -1 when none waits, and changed_ makes OnDisable save.
 */
#include "flow/SettingsKeys.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "flow/DataHandler.h"

#include <algorithm>

namespace hb {

HB_REGISTER(SettingsKeys);

namespace {

constexpr const char* kListening = "Press a key...";
constexpr const char* kPadListening = "Press a button...";
constexpr const char* kEscapeName = "Escape";
constexpr const char* kPadEscapeName = "start";
constexpr Vec4 kKeyColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kConflictColour{0.95f, 0.45f, 0.35f, 1.0f};

}  // namespace

void SettingsKeys::Describe(TypeBuilder<SettingsKeys>& type) {
    type.Field("keyLabels", &SettingsKeys::keyLabels)
        .Field("gamepad", &SettingsKeys::gamepad)
        .Operation("Listen", &SettingsKeys::Listen);
}

// Labels and actions are matched by index, so the counts must be equal for the chosen device.
void SettingsKeys::Validate(WiringCheck& check) const {
    size_t actions = KeyBindings::Actions(device()).size();
    if (keyLabels.size() != actions)
        check.Problem("keyLabels", "needs one label for each of the " + std::to_string(actions) + " actions");
}

KeyBindings::Device SettingsKeys::device() const {
    return gamepad ? KeyBindings::Device::Gamepad : KeyBindings::Device::Keyboard;
}

void SettingsKeys::OnEnable() {
    listening_ = -1;
    ShowKeys();
}

// Ignores an index outside the device's actions. The negative test comes first, because -1 cast to
// size_t would be a huge number.
void SettingsKeys::Listen(int action) {
    if (action < 0 || static_cast<size_t>(action) >= KeyBindings::Actions(device()).size()) return;
    // Must run before the prompt is set, or it would overwrite it. It also restores a button that
    // was already waiting: after Listen(0), Listen(2) puts the keys of action 0 back and prompts
    // on 2.
    ShowKeys();
    listening_ = action;
    listenFrame_ = Time::frameCount();
    if (static_cast<size_t>(action) < keyLabels.size())
        if (Text* label = keyLabels[static_cast<size_t>(action)].get()) label->text = gamepad ? kPadListening : kListening;
}

void SettingsKeys::Update() {
    // The key that pressed the button (Return on a focused button) is not the key chosen.
    if (listening_ < 0 || Time::frameCount() == listenFrame_) return;
    // An empty name means nothing was pressed, and the wait goes on.
    std::string key = gamepad ? Input::PadButtonPressed() : Input::KeyPressed();
    if (key.empty()) return;
    // The key that gives up waiting is never bound here. Bind reads listening_, so the index is
    // cleared only afterwards; ShowKeys replaces the prompt in both cases.
    if (key != (gamepad ? kPadEscapeName : kEscapeName)) Bind(key);
    listening_ = -1;
    ShowKeys();
}

// Replaces the action's whole key list with this one key. A key already used by another action is
// accepted, and ShowKeys marks the clash.
void SettingsKeys::Bind(const std::string& key) {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    KeyBindings& bindings = gamepad ? handler->settings.pad : handler->settings.keys;
    bindings.Rebind(bindings.actions()[static_cast<size_t>(listening_)].name, {key});
    handler->ApplyControls();
    changed_ = true;
}

void SettingsKeys::ShowKeys() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    const KeyBindings& keys = gamepad ? handler->settings.pad : handler->settings.keys;
    std::vector<KeyBindings::Conflict> conflicts = keys.Conflicts();
    const auto& actions = keys.actions();
    for (size_t i = 0; i < actions.size() && i < keyLabels.size(); ++i) {
        Text* label = keyLabels[i].get();
        if (!label) continue;
        std::string shown;
        bool clash = false;
        for (const std::string& key : keys.KeysOf(actions[i].name)) {
            shown += (shown.empty() ? "" : ", ") + key;
            clash = clash || std::any_of(conflicts.begin(), conflicts.end(),
                                         [&](const KeyBindings::Conflict& conflict) { return conflict.key == key; });
        }
        // One clashing key marks the whole button: keys E and F with E shared show as "! E, F".
        // The colour is set both ways, so a mark disappears once its conflict is gone.
        label->text = shown.empty() ? "none" : clash ? "! " + shown : shown;
        label->color = clash ? kConflictColour : kKeyColour;
    }
}

void SettingsKeys::OnDisable() {
    // Cleared before the early return, so a wait ends with the screen even when there is nothing
    // to save.
    listening_ = -1;
    if (!changed_) return;
    if (DataHandler* handler = DataHandler::Instance()) handler->SaveSettings();
    changed_ = false;
}

}  // namespace hb
