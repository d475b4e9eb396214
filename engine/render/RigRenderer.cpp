/*
 * Names the character's colours, material and headwear for the type system, and leaves the posing
 * of the body to a RigSkin.
 */
#include "engine/render/RigRenderer.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/RigSkin.h"

namespace hb {

HB_REGISTER(RigRenderer);

void RigRenderer::Describe(TypeBuilder<RigRenderer>& type) {
    type.Field("color", &RigRenderer::color)
        .Field("skinColor", &RigRenderer::skinColor)
        .Field("material", &RigRenderer::material)
        .Field("trousersColor", &RigRenderer::trousersColor)
        .Field("shoesColor", &RigRenderer::shoesColor)
        .Field("eyeColor", &RigRenderer::eyeColor)
        .Field("headwear", &RigRenderer::headwear)
        .Field("headwearColor", &RigRenderer::headwearColor)
        .Field("stripeColor", &RigRenderer::stripeColor)
        .Field("seeThroughTint", &RigRenderer::seeThroughTint);
}

// The skin is made on the first call and kept, so later calls reuse the mesh and palette it holds.
std::shared_ptr<const SkinnedPose> RigRenderer::Pose() const {
    if (!skin_) skin_ = std::make_shared<RigSkin>();
    return skin_->Pose(*this);
}

}  // namespace hb
