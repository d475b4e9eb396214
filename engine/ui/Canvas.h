#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// The root of a user interface drawn over the whole screen. Its object and descendants are laid
// out with RectTransforms and drawn in hierarchy order (parents under their children, earlier
// siblings under later ones); canvases with a higher `sortingOrder` draw on top.
//
// With a `referenceResolution` the canvas scales with the screen, as a canvas scaler would:
// one canvas unit is screen / reference pixels, taken from the width, the height or between them
// by `matchWidthOrHeight` (0 width, 1 height, geometric blend between). Without one, a unit is
// a pixel.
class Canvas : public Component {
    HB_TYPE(Canvas, Component)

public:
    static void Describe(TypeBuilder<Canvas>& type);

    int sortingOrder = 0;
    Vec2 referenceResolution{0.0f};
    float matchWidthOrHeight = 0.5f;

    float ScaleFactor(int screenWidth, int screenHeight) const;

    void Awake() override;
};

}  // namespace hb
