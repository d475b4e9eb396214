#pragma once

#include "engine/data/Codec.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace hb {

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

}  // namespace hb

HB_ENUM_NAMES(hb::ScreenMatchMode, "MatchWidthOrHeight", "Expand");

namespace hb {

template <class T>
class TypeBuilder;

// The root of a user interface drawn over the whole screen. Its object and descendants are laid
// out with RectTransforms and drawn in hierarchy order (parents under their children, earlier
// siblings under later ones); canvases with a higher `sortingOrder` draw on top.
//
// With a `referenceResolution` the canvas scales with the screen, as a canvas scaler would:
// one canvas unit is screen / reference pixels, taken from the width, the height or between them
// by `matchWidthOrHeight` (0 width, 1 height, geometric blend between), or with `screenMatchMode`
// "Expand" from whichever of the two leaves the canvas at least as wide and as high as the
// reference, so that a layout made for the reference fits on any screen, a wide phone's or a
// tall one's. Without a reference, a unit is a pixel.
//
// A canvas with a `minimumSize` (the smallest canvas, in units, its layout still fits) follows the
// player's UI scale (UISystem::uiScale): its units grow by it only as far as the canvas keeps that
// size, and shrink by it freely. It also shrinks its units below a pixel only as far as the screen
// needs to hold that size, so a layout made for a wide screen reads on a narrow one.
class Canvas : public Component {
    HB_TYPE(Canvas, Component)

public:
    static void Describe(TypeBuilder<Canvas>& type);

    int sortingOrder = 0;
    Vec2 referenceResolution{0.0f};
    float matchWidthOrHeight = 0.5f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vec2 minimumSize{0.0f};

    // Pixels per canvas unit, with the UI scale of the running game (1 outside one).
    float ScaleFactor(int screenWidth, int screenHeight) const;
    float ScaleFactor(int screenWidth, int screenHeight, float uiScale) const;

    void Awake() override;
};

}  // namespace hb
