/*
 * Unlocks and shows the mouse pointer each time its object is enabled; nothing here locks it
 * again.
 */
#include "flow/FreePointer.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Cursor.h"

namespace hb {

HB_REGISTER(FreePointer);

void FreePointer::OnEnable() {
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
}

}  // namespace hb
