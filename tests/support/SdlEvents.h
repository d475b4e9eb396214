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

}  // namespace hb::test
