/*
 * Reads and sets the pointer state held by the InputSystem; when there is none, the getters answer
 * None and visible, and the setters do nothing.
 */
#include "engine/input/Cursor.h"

#include "engine/time/Runtime.h"

namespace hb {

CursorLockMode Cursor::lockState() {
    InputSystem* system = InputSystem::Find();
    return system ? system->lockState : CursorLockMode::None;
}
void Cursor::SetLockState(CursorLockMode mode) {
    if (InputSystem* system = InputSystem::Find()) system->lockState = mode;
}
bool Cursor::visible() {
    InputSystem* system = InputSystem::Find();
    return system ? system->cursorVisible : true;
}
void Cursor::SetVisible(bool visible) {
    if (InputSystem* system = InputSystem::Find()) system->cursorVisible = visible;
}

}  // namespace hb
