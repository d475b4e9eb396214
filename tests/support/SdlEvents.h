#pragma once

#include <SDL2/SDL.h>

namespace hb::test {

// A key's press or release as SDL's event loop hands it on.
inline SDL_Event KeyEvent(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    return event;
}

// A gamepad button's press or release, and a move of one of its axes (a trigger: 0 to 32767).
inline SDL_Event PadButtonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

inline SDL_Event PadAxisEvent(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

}  // namespace hb::test
