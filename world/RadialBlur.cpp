/*
 * Draws the camera image through a private copy of the blur material, made in Awake. The strength
 * and sample count are written to that copy for each image, so changes made during play show at
 * once.
 */
#include "world/RadialBlur.h"

#include "combat/IViewComfort.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(RadialBlur);

void RadialBlur::Describe(TypeBuilder<RadialBlur>& type) {
    type.Field("blurAMount", &RadialBlur::blurAMount)
        .Field("samples", &RadialBlur::samples)
        .Field("blurMaterial", &RadialBlur::blurMaterial);
}

void RadialBlur::Validate(WiringCheck& check) const {
    if (!blurMaterial) check.Missing("blurMaterial");
}

void RadialBlur::Awake() {
    if (blurMaterial) material_ = blurMaterial->Clone();
}

// In a scene without an IViewComfort the amount alone decides.
bool RadialBlur::active() const {
    const IViewComfort* comfort = CachedInstance<IViewComfort>::Get();
    return blurAMount > 0.0f && (!comfort || comfort->RadialBlur());
}

void RadialBlur::OnRenderImage(const RenderTexture& source, const RenderTexture& destination) {
    if (!material_) {
        // The image must still be copied, or this step would leave the destination unwritten.
        Graphics::Blit(source, destination);
        return;
    }
    material_->SetFloat(amountString, blurAMount);
    material_->SetFloat(samplesString, samples);
    Graphics::Blit(source, destination, material_.get());
}

}  // namespace hb
