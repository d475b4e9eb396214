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
constexpr const char* kEscapeName = "Escape";
constexpr Vec4 kKeyColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kConflictColour{0.95f, 0.45f, 0.35f, 1.0f};

}  // namespace

void SettingsKeys::Describe(TypeBuilder<SettingsKeys>& type) {
    type.Field("keyLabels", &SettingsKeys::keyLabels).Operation("Listen", &SettingsKeys::Listen);
}

void SettingsKeys::Validate(WiringCheck& check) const {
    if (keyLabels.size() != KeyBindings::Actions().size())
        check.Problem("keyLabels", "needs one label for each of the " + std::to_string(KeyBindings::Actions().size()) +
                                       " actions");
}

void SettingsKeys::OnEnable() {
    listening_ = -1;
    ShowKeys();
}

void SettingsKeys::Listen(int action) {
    if (action < 0 || static_cast<size_t>(action) >= KeyBindings::Actions().size()) return;
    ShowKeys();
    listening_ = action;
    listenFrame_ = Time::frameCount();
    if (static_cast<size_t>(action) < keyLabels.size())
        if (Text* label = keyLabels[static_cast<size_t>(action)].get()) label->text = kListening;
}

void SettingsKeys::Update() {
    // The key that pressed the button (Return on a focused button) is not the key chosen.
    if (listening_ < 0 || Time::frameCount() == listenFrame_) return;
    std::string key = Input::KeyPressed();
    if (key.empty()) return;
    if (key != kEscapeName) Bind(key);
    listening_ = -1;
    ShowKeys();
}

void SettingsKeys::Bind(const std::string& key) {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    handler->settings.keys.Rebind(KeyBindings::Actions()[static_cast<size_t>(listening_)].name, {key});
    handler->ApplyControls();
    changed_ = true;
}

void SettingsKeys::ShowKeys() {
    DataHandler* handler = DataHandler::Instance();
    if (!handler) return;
    const KeyBindings& keys = handler->settings.keys;
    std::vector<KeyBindings::Conflict> conflicts = keys.Conflicts();
    const auto& actions = KeyBindings::Actions();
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
        label->text = shown.empty() ? "none" : clash ? "! " + shown : shown;
        label->color = clash ? kConflictColour : kKeyColour;
    }
}

void SettingsKeys::OnDisable() {
    listening_ = -1;
    if (!changed_) return;
    if (DataHandler* handler = DataHandler::Instance()) handler->SaveSettings();
    changed_ = false;
}

}  // namespace hb
