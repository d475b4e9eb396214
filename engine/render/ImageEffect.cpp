/*
 * Gives image effects a default pass that copies the image through unchanged, so a chain of
 * effects is not broken by one that overrides nothing. Blit forwards to the render system's back
 * end, if any.
 */
#include "engine/render/ImageEffect.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Runtime.h"

namespace hb {

HB_REGISTER(ImageEffect);

void ImageEffect::OnRenderImage(const RenderTexture& source, const RenderTexture& destination) {
    Graphics::Blit(source, destination);
}

void Graphics::Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material) {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return;
    if (RenderBackend* backend = runtime->GetSystem<RenderSystem>().backend) backend->Blit(source, destination, material);
}

}  // namespace hb
