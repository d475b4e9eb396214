/*
 * Start looks up the renderer and launches an endless sequence that waits, then swaps in the next
 * material. The position is kept in a member, so it can be read while the sequence is suspended.
 */
#include "world/Material_Animator.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(Material_Animator);

void Material_Animator::Describe(TypeBuilder<Material_Animator>& type) {
    type.Field("mats", &Material_Animator::mats).Field("delay", &Material_Animator::delay);
}

void Material_Animator::Validate(WiringCheck& check) const {
    if (!GetComponent<MeshRenderer>()) check.Problem("rend", "the object has no MeshRenderer");
    for (size_t index = 0; index < mats.size(); ++index)
        if (!mats[index]) check.Missing("mats[" + std::to_string(index) + "]");
}

void Material_Animator::Start() {
    rend = GetComponent<MeshRenderer>();
    i = 0;
    // An empty list must not start the sequence: the inner loop would never suspend and the outer
    // one would spin forever.
    if (rend && !mats.empty()) StartSequence(Cycle());
}

Sequence Material_Animator::Cycle() {
    for (;;) {
        for (i = 0; i < static_cast<int>(mats.size()); ++i) {
            // A delay of zero changes once a frame rather than spinning within one.
            if (delay > 0.0f) co_await wait(delay);
            else co_await next_frame();
            // An empty slot still takes its delay, and the previous material stays on meanwhile.
            if (rend && mats[static_cast<size_t>(i)]) rend->SetSharedMaterial(mats[static_cast<size_t>(i)]);
        }
        i = 0;
    }
}

}  // namespace hb
