#pragma once

#include "engine/data/Codec.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace hb {

template <class T>
class TypeBuilder;

// The built-in shapes, around their centre: a box of side 1, a sphere 1 across, a capsule and a
// cylinder 1 across and 2 high along Y (as most engines make them), and a plane of 1 x 1 facing +Y.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

}  // namespace hb

HB_ENUM_NAMES(hb::PrimitiveType, "Box", "Sphere", "Capsule", "Cylinder", "Plane");

namespace hb {

// Draws a primitive shape on its object with a material:
//
//   {"type": "MeshRenderer", "mesh": "Capsule", "center": [0, 0.9, 0], "size": [0.5, 1.8, 0.5],
//    "material": "materials/Cloth.json", "color": [0.2, 0.3, 0.8, 1]}
//
// `center` and `size` place and stretch the shape in the object's own space (before its scale),
// so a rig bone can carry a limb without a child object. `color` tints the material (white
// leaves it as it is); a renderer with no material draws plain lit white.
class MeshRenderer : public Component {
    HB_TYPE(MeshRenderer, Component)

public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    PrimitiveType mesh = PrimitiveType::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    Vec4 color{1.0f};
    std::shared_ptr<Material> sharedMaterial;

    // Half the size of a primitive of size 1 along each axis.
    static Vec3 HalfExtent(PrimitiveType type);

    // This renderer's own copy of its material, made on first use; changes to it touch no other
    // renderer. Setting a shared material drops the copy.
    Material& material();
    void SetSharedMaterial(std::shared_ptr<Material> shared);
    // What is drawn: the renderer's own copy if it has one, else the shared material (may be null).
    const Material* drawnMaterial() const;

    // The shape's placement in world space (object matrix x centre and size).
    Mat4 ShapeMatrix() const;

private:
    std::shared_ptr<Material> instance_;
};

}  // namespace hb
