/*
 * Sets the pointer's visibility once but renews the lock on each update, so a lock released
 * elsewhere comes back.
 */
#include "controller/CursorLockHide.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"

namespace hb {

HB_REGISTER(CursorLockHide);

void CursorLockHide::Start() { Cursor::SetVisible(false); }

void CursorLockHide::Update() { Cursor::SetLockState(CursorLockMode::Locked); }

}  // namespace hb
