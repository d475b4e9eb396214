/*
 * Deactivates its own object in the frame Escape is released; nothing here activates it again.
 */
#include "flow/GoAwayAtEscapeKey.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace hb {

HB_REGISTER(GoAwayAtEscapeKey);

void GoAwayAtEscapeKey::Update() {
    if (Input::GetKeyUp(KeyCode::Escape)) gameObject().SetActive(false);
}

}  // namespace hb
