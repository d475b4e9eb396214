/*
 * Turns the release of a named key into a press of the button on the same object. OnEnable notes
 * the frame in which the button appeared, and Update ignores a release in that frame, then asks
 * the UI whether the button could really be hit before pressing it.
 */
#include "flow/KeyShortcut.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiTree.h"

namespace hb {

HB_REGISTER(KeyShortcut);

void KeyShortcut::Describe(TypeBuilder<KeyShortcut>& type) { type.Field("key", &KeyShortcut::key); }

void KeyShortcut::Validate(WiringCheck& check) const {
    if (!KeyCodeFromName(key)) check.Problem("key", "is not E, R or Escape");
    if (!GetComponent<Button>()) check.Problem("", "needs a Button on its object");
}

void KeyShortcut::OnEnable() { shownInFrame_ = Time::frameCount(); }

void KeyShortcut::Update() {
    std::optional<KeyCode> code = KeyCodeFromName(key);
    if (!code || Time::frameCount() == shownInFrame_ || !Input::GetKeyUp(*code)) return;
    Button* button = GetComponent<Button>();
    if (button && button->IsInteractable() && ButtonIsOnTop()) button->Press();
}

bool KeyShortcut::ButtonIsOnTop() const {
    UISystem* ui = Runtime::Current().FindSystem<UISystem>();
    if (!ui) return false;
    // An object that is not among the collected nodes counts as not on top. Otherwise the control
    // found at its centre must be this very button, so another control lying there blocks the key.
    for (const UiNode& node : UiTree::Collect(scene(), Screen::width(), Screen::height()))
        if (node.object == &gameObject()) return ui->ControlAt(node.ScreenCenter()) == GetComponent<Button>();
    return false;
}

}  // namespace hb
