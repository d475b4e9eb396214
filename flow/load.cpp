/*
 * Start schedules NOW by name with a three-second delay, and NOW deactivates the object owning the
 * component.
 */
#include "flow/load.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace hb {

HB_REGISTER(load);

void load::Describe(TypeBuilder<load>& type) { type.Operation("NOW", &load::NOW); }

void load::Start() {
    Invoke("NOW", 3.0f, [this] { NOW(); });
}

void load::NOW() { gameObject().SetActive(false); }

}  // namespace hb
