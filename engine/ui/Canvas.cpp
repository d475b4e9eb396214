/*
 * Registers the canvas's layout settings and works out how many screen pixels one canvas unit
 * covers.
 */
#include "engine/ui/Canvas.h"

#include "engine/data/TypeBuilder.h"

#include <cmath>

namespace hb {

HB_REGISTER(Canvas);

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending logarithms weighs doubling and halving alike: reference 800x600 on a 1600x300
    // screen gives 1 and -1, so a match of 0.5 yields 0 and a scale of 1.
    float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

}  // namespace hb
