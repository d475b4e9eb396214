#pragma once

#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace hb {

class Text;

// The in-game HUD as the player and the world objects below it see it. The HUD implements it and
// is found in the scene with the usual lookup (CachedInstance<IPlayerHud>).
class IPlayerHud {
public:
    virtual ~IPlayerHud() = default;

    virtual void Init() = 0;
    // Shows or hides the interaction button; its label is set either way.
    virtual void InteractiveButton(bool canPick, const std::string& interactionID) = 0;
    virtual void ShowInstructionPanel(const std::string& msg) = 0;
    virtual void ShowInstructionPanel(const std::string& msg, std::shared_ptr<Sprite> sprite) = 0;
    // The failure message line (lvlFailedTxt); null when the HUD has none.
    virtual Text* LvlFailedTxt() = 0;
};

}  // namespace hb
