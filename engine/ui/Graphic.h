#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// Something a canvas draws in its object's rectangle. A graphic that is a raycast target catches
// the pointer over its rectangle, whatever its alpha, so that what lies under it gets nothing.
class Graphic : public Component {
    HB_TYPE(Graphic, Component)

public:
    static void Describe(TypeBuilder<Graphic>& type);

    Vec4 color{1.0f};
    bool raycastTarget = true;

    // Replaces the colour's alpha and keeps the rest (a fade's step).
    void SetAlpha(float alpha) { color.w = alpha; }
};

}  // namespace hb
