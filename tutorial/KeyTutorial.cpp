/*
 * Completes a step once its list of inputs is used up. Each check erases at most one name from
 * keys, so the list is both the scene's setting and the step's progress.
 */
#include "tutorial/KeyTutorial.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputNames.h"
#include "engine/scene/WiringCheck.h"

#include <algorithm>

namespace hb {

HB_REGISTER(KeyTutorial);

void KeyTutorial::Describe(TypeBuilder<KeyTutorial>& type) {
    type.Field("keys", &KeyTutorial::keys).Field("key", &KeyTutorial::key);
}

void KeyTutorial::Validate(WiringCheck& check) const {
    Tutorial::Validate(check);
    for (size_t i = 0; i < keys.size(); ++i)
        if (!InputNames::IsButton(keys[i]))
            check.Problem("keys[" + std::to_string(i) + "]", "\"" + keys[i] + "\" is not a button of the input layer");
    if (!key.empty() && !KeyCodeFromName(key)) check.Problem("key", "\"" + key + "\" is not a key the input layer knows");
}

void KeyTutorial::InitTutorial() { Tutorial::InitTutorial(); }

bool KeyTutorial::UsedThisFrame(const std::string& input) const {
    if (Input::GetButtonDown(input) || Input::GetButtonUp(input)) return true;
    // This test does not depend on input, so a press of key matches whichever name is tried first.
    // A name without a key code never matches here.
    std::optional<KeyCode> code = KeyCodeFromName(key);
    return code && Input::GetKeyDown(*code);
}

void KeyTutorial::CheckIfHappening() {
    if (completed) return;
    // With two names pressed in one frame only the earlier one goes; the other can still go when
    // it is released.
    auto used = std::find_if(keys.begin(), keys.end(), [this](const std::string& input) { return UsedThisFrame(input); });
    if (used != keys.end()) keys.erase(used);
    if (!keys.empty()) return;
    HideIndicator();
    ReportCompletion();
}

}  // namespace hb
