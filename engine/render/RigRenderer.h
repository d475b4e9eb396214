#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace hb {

template <class T>
class TypeBuilder;

// Draws a character as its rig's bones: every box, sphere and capsule collider on the objects
// below this one becomes a solid shape of the same size, wherever the animator has posed its
// bone. Colliders on this object itself (the character's own body collider) are not drawn.
// Bones named "Head", or whose name ends in "Hand", take `skinColor`; the others `color`.
class RigRenderer : public Component {
    HB_TYPE(RigRenderer, Component)

public:
    static void Describe(TypeBuilder<RigRenderer>& type);

    Vec4 color{0.25f, 0.27f, 0.32f, 1.0f};
    Vec4 skinColor{0.86f, 0.68f, 0.55f, 1.0f};
    std::shared_ptr<Material> material;
};

}  // namespace hb
