/*
 * Start looks up the renderer and launches an endless sequence that flips the texture offset,
 * applies it and waits. The first flip comes before the first wait.
 */
#include "world/UVAnimator.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(UVAnimator);

void UVAnimator::Describe(TypeBuilder<UVAnimator>& type) { type.Field("blinkSpeed", &UVAnimator::blinkSpeed); }

void UVAnimator::Validate(WiringCheck& check) const {
    if (!GetComponent<MeshRenderer>()) check.Problem("rend", "the object has no MeshRenderer");
}

void UVAnimator::Start() {
    rend = GetComponent<MeshRenderer>();
    if (rend) StartSequence(Blink());
}

Sequence UVAnimator::Blink() {
    for (;;) {
        // The exact comparison works because offset only ever holds 0 or 0.5; starting from 0, the
        // first pass gives 0.5.
        offset = offset == 0.0f ? 0.5f : 0.0f;
        // Tested on each pass, since the renderer can go away during a wait.
        if (rend) rend->material().SetTextureOffset(Material::kMainTexture, Vec2(offset, 0.0f));
        // A period of zero blinks once a frame rather than spinning within one.
        if (blinkSpeed > 0.0f) co_await wait(blinkSpeed);
        else co_await next_frame();
    }
}

}  // namespace hb
