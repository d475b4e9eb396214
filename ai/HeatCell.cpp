/*
 * Paints one map square centred on x, z: the fill first, then the marks over it.
 */
#include "ai/HeatCell.h"

#include <algorithm>
#include <array>

namespace hb {

namespace {

constexpr std::array<MapImage::Colour, HeatCell::kMostCounted + 1> kSeenBy{
    {{30, 150, 70, 200}, {240, 220, 60, 210}, {245, 140, 40, 220}, {225, 40, 35, 230}}};
constexpr MapImage::Colour kMark{10, 10, 14, 230};

}  // namespace

void HeatCell::Paint(MapImage& image, float x, float z, float size, int seeing) {
    // The clamped count indexes kSeenBy, so five guards paint as three and a negative count as
    // none.
    int count = std::clamp(seeing, 0, kMostCounted);
    float h = size / 2;
    // Inset so that the marks of neighbouring cells do not run together.
    float m = h * 0.7f;
    image.FillPolygon({{x - h, 0, z - h}, {x + h, 0, z - h}, {x + h, 0, z + h}, {x - h, 0, z + h}}, kSeenBy[count]);
    // The tests add up: three draws both strokes and the box. With size 1 the marks reach 0.35
    // from the centre, the fill 0.5.
    if (count >= 1) image.DrawLine({x - m, 0, z - m}, {x + m, 0, z + m}, kMark);
    if (count >= 2) image.DrawLine({x - m, 0, z + m}, {x + m, 0, z - m}, kMark);
    if (count >= 3) image.DrawOutline({{x - m, 0, z - m}, {x + m, 0, z - m}, {x + m, 0, z + m}, {x - m, 0, z + m}}, kMark);
}

}  // namespace hb
