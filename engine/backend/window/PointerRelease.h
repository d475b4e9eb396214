#pragma once

#include "engine/input/InputSystem.h"

namespace hb {

// The desktop player's hold on the pointer: Escape lets it go (the game may go on asking for a
// locked pointer every frame, as the look controls do), and a click into the window takes it back.
class PointerRelease {
public:
    void EscapePressed(CursorLockMode requested) {
        if (requested != CursorLockMode::None) released_ = true;
    }
    void ClickedInWindow() { released_ = false; }
    bool released() const { return released_; }

    // The lock the window applies when the game asks for `requested`.
    CursorLockMode Effective(CursorLockMode requested) const { return released_ ? CursorLockMode::None : requested; }
    bool Visible(bool requested) const { return released_ || requested; }

private:
    bool released_ = false;
};

}  // namespace hb
