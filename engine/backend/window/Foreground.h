#pragma once

#include <SDL2/SDL.h>

namespace hb {

// Whether the game is in front of the player. A phone game goes behind for a call or the home
// button, a desktop window when it loses the focus or is minimised; the window runner runs no
// frames meanwhile, so the game waits where it was and its clocks (level time included) stand
// still. Fed every SDL event; times are real seconds on any steady clock.
class Foreground {
public:
    explicit Foreground(double now) : lastFrame_(now) {}

    // True when the event changed whether the game is in front.
    bool Handle(const SDL_Event& event, double now);
    bool inFront() const { return focused_ && !minimised_ && !background_; }

    // The real time the frame starting at `now` advances the game by: the time since the last
    // frame, or since the game came back in front, never the time spent behind.
    double StepTo(double now);

private:
    void HandleWindowEvent(const SDL_WindowEvent& event);

    bool focused_ = true;
    bool minimised_ = false;
    bool background_ = false;
    double lastFrame_;
};

}  // namespace hb
