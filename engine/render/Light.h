#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

namespace hb {

template <class T>
class TypeBuilder;

// A directional light shining along its object's forward axis. The first active one in the
// scene lights every lit surface; the scene's ambient light (RenderSettings) fills the shadows.
class Light : public Component {
    HB_TYPE(Light, Component)

public:
    static void Describe(TypeBuilder<Light>& type);

    Vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
};

}  // namespace hb
