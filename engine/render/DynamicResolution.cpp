#include "engine/render/DynamicResolution.h"

#include <algorithm>

namespace hb {

void DynamicResolution::SetScale(float scale) {
    automatic_ = scale <= 0.0f;
    scale_ = automatic_ ? 1.0f : std::clamp(scale, kLowest, 1.0f);
    average_ = 0.0;
    slowFor_ = 0.0;
    quickFor_ = 0.0;
}

float DynamicResolution::Update(double frameSeconds) {
    if (!automatic_ || frameSeconds <= 0.0) return scale_;
    // Stalls (a loading scene, a dragged window) say nothing about the drawing.
    frameSeconds = std::min(frameSeconds, 0.25);
    average_ = average_ <= 0.0 ? frameSeconds : average_ * 0.9 + frameSeconds * 0.1;
    slowFor_ = average_ > kSlowFrame ? slowFor_ + frameSeconds : 0.0;
    quickFor_ = average_ < kQuickFrame ? quickFor_ + frameSeconds : 0.0;
    if (slowFor_ >= kSlowWait) Step(-kStep);
    else if (quickFor_ >= kQuickWait) Step(kStep);
    return scale_;
}

void DynamicResolution::Step(float by) {
    scale_ = std::clamp(scale_ + by, kLowest, 1.0f);
    // The new scale's frames are measured afresh.
    average_ = 0.0;
    slowFor_ = 0.0;
    quickFor_ = 0.0;
}

}  // namespace hb
