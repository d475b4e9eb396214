#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace hb {

template <class T>
class TypeBuilder;

// Clicks the button on its object when `key` comes up ("E", "R" or "Escape"), but only while the
// button could be tapped: shown, interactable and not covered by anything at its centre. Escape
// thus opens the pause panel in play and closes it again from its resume button.
class KeyShortcut : public Component {
    HB_TYPE(KeyShortcut, Component)

public:
    static void Describe(TypeBuilder<KeyShortcut>& type);

    std::string key = "Escape";

    void OnEnable() override;
    void Update() override;
    void Validate(WiringCheck& check) const override;

private:
    bool ButtonIsOnTop() const;

    // A key-up that shows this button (Escape opening the pause panel) must not also press it.
    int64_t shownInFrame_ = -1;
};

}  // namespace hb
