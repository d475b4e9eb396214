#pragma once

namespace hb {

// How a button acts: while held, or on and off with each press. `Standard` is the game's own:
// crouch toggles everywhere; aim and sprint toggle on phones and act while held elsewhere.
enum class PressMode { Standard, Toggle, Hold };

// Which of the three the player chose for crouch, aim and sprint.
struct PressModes {
    PressMode crouch = PressMode::Standard;
    PressMode aim = PressMode::Standard;
    PressMode sprint = PressMode::Standard;

    // Whether `action` (&PressModes::crouch, say) toggles on this platform.
    bool Toggles(PressMode PressModes::*action, bool phone) const {
        PressMode mode = this->*action;
        if (mode == PressMode::Standard) return action == &PressModes::crouch || phone;
        return mode == PressMode::Toggle;
    }

    bool operator==(const PressModes&) const = default;
};

// The player's press modes, from the game's settings (the data handler implements it). Found in
// the scene on first use and cached; with none the game's own modes hold.
class IPressModes {
public:
    virtual ~IPressModes() = default;
    virtual const PressModes& Modes() const = 0;
};

}  // namespace hb
