/*
 * On a mobile platform, copies its minimum size into the Canvas beside it on Awake, where
 * Canvas::ScaleFactor reads it.
 */
#include "engine/ui/PhoneCanvas.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Application.h"
#include "engine/ui/Canvas.h"

namespace hb {

HB_REGISTER(PhoneCanvas);

void PhoneCanvas::Describe(TypeBuilder<PhoneCanvas>& type) { type.Field("minimumSize", &PhoneCanvas::minimumSize); }

void PhoneCanvas::Validate(WiringCheck& check) const {
    if (!GetComponent<Canvas>()) check.Problem("", "needs a Canvas on its object");
}

void PhoneCanvas::Awake() {
    if (!Application::isMobilePlatform()) return;
    // Overwrites unconditionally: a size left at zero switches off the canvas's own minimum.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->minimumSize = minimumSize;
}

}  // namespace hb
