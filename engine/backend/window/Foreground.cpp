/*
 * Folds window and application events into three flags and keeps the frame clock in step with
 * them. Handle compares the combined state before and after an event, so an event that leaves it
 * unchanged reports nothing.
 */
#include "engine/backend/window/Foreground.h"

namespace hb {

bool Foreground::Handle(const SDL_Event& event, double now) {
    bool wasInFront = inFront();
    switch (event.type) {
        case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
        // The phone's own notices, which come whether or not the window sees anything.
        case SDL_APP_WILLENTERBACKGROUND: background_ = true; break;
        case SDL_APP_DIDENTERFOREGROUND: background_ = false; break;
        default: break;
    }
    if (inFront() == wasInFront) return false;
    // Restarts the clock on return: back at 70 s after leaving at 10 s, a frame at 70.02 s steps
    // 0.02 s.
    if (inFront()) lastFrame_ = now;
    return true;
}

void Foreground::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        default: break;
    }
}

double Foreground::StepTo(double now) {
    double step = now - lastFrame_;
    lastFrame_ = now;
    return step;
}

}  // namespace hb
