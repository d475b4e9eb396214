#include "engine/ui/Canvas.h"

#include "engine/data/TypeBuilder.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace hb {

HB_REGISTER(Canvas);

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("screenMatchMode", &Canvas::screenMatchMode);
}

// Headless runs have no window to create the user-interface system, so the first canvas does:
// scripted taps and clicks then reach the canvases as they would in the window.
void Canvas::Awake() {
    if (Runtime* runtime = Runtime::TryCurrent(); runtime && scene().IsLive()) runtime->GetSystem<UISystem>();
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

}  // namespace hb
