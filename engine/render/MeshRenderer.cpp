/*
 * Places a primitive shape in the world and picks its material. A renderer draws the shared
 * material until material() is first called, and from then on its private copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>


namespace hb {

HB_REGISTER(MeshRenderer);

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("center", &MeshRenderer::center)
        .Field("size", &MeshRenderer::size)
        .Field("color", &MeshRenderer::color)
        .Field("material", &MeshRenderer::sharedMaterial);
}

Material& MeshRenderer::material() {
    // The copy is taken once, so later edits to the shared material do not reach it.
    if (!instance_) instance_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return *instance_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    sharedMaterial = std::move(shared);
    // Without this reset the old copy would still win in drawnMaterial.
    instance_.reset();
}

const Material* MeshRenderer::drawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }

Mat4 MeshRenderer::ShapeMatrix() const {
    // Size applies before centre, so centre is not stretched by it: with size 2 and centre 1, a
    // box face at 0.5 lands at 2.
    Mat4 local = glm::scale(glm::translate(Mat4(1.0f), center), size);
    return transform().localToWorldMatrix() * local;
}

Vec3 MeshRenderer::HalfExtent(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder: return Vec3(0.5f, 1.0f, 0.5f);
        case PrimitiveType::Plane: return Vec3(0.5f, 0.0f, 0.5f);
        default: return Vec3(0.5f);
    }
}

}  // namespace hb
