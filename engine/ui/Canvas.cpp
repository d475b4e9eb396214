/*
 * Works out how many screen pixels one canvas unit covers. The three-argument ScaleFactor does the
 * arithmetic from its arguments and the canvas's fields; the shorter one looks up the running
 * game's UI scale and passes it on, or 1 when no runtime or UI system exists.
 */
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
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("minimumSize", &Canvas::minimumSize);
}

// Headless runs have no window to create the user-interface system, so the first canvas does:
// scripted taps and clicks then reach the canvases as they would in the window.
void Canvas::Awake() {
    if (Runtime* runtime = Runtime::TryCurrent(); runtime && scene().IsLive()) runtime->GetSystem<UISystem>();
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    Runtime* runtime = Runtime::TryCurrent();
    const UISystem* ui = runtime ? runtime->FindSystem<UISystem>() : nullptr;
    return ScaleFactor(screenWidth, screenHeight, ui ? ui->uiScale : 1.0f);
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight, float uiScale) const {
    float width = static_cast<float>(screenWidth);
    float height = static_cast<float>(screenHeight);
    float scale = 1.0f;
    if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        // Logarithms make the blend geometric: at twice the reference width, the reference height
        // and a match of 0.5, the result is 2^0.5, about 1.41.
        float byWidth = std::log2(width / referenceResolution.x);
        float byHeight = std::log2(height / referenceResolution.y);
        scale = screenMatchMode == ScreenMatchMode::Expand
                    ? std::exp2(std::min(byWidth, byHeight))
                    : std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
    }
    // Without a minimum size on both axes, uiScale has no effect.
    if (minimumSize.x <= 0.0f || minimumSize.y <= 0.0f) return scale;
    float fits = std::min(width / minimumSize.x, height / minimumSize.y);
    // Lifts a small scale towards `fits`, but not past 1: 0.5 with fits 0.8 becomes 0.8.
    scale = std::max(scale, std::min(fits, 1.0f));
    if (uiScale <= 1.0f) return scale * uiScale;
    // Scale 1 with uiScale 1.5 and fits 1.2 gives 1.2; the outer max keeps 1 if fits is 0.9.
    return std::max(scale, std::min(scale * uiScale, fits));
}

}  // namespace hb
