/*
 * Plays a step through the FootstepHandler above it when the foot's trigger volume enters a
 * collider. Start finds the handler and the audio source, and the enter and exit callbacks then
 * share `active` as the latch between steps.
 */
#include "controller/FootstepTrigger.h"

#include "controller/FootstepHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(FootstepTrigger);

void FootstepTrigger::Describe(TypeBuilder<FootstepTrigger>& type) { type.Field("active", &FootstepTrigger::active); }

void FootstepTrigger::Validate(WiringCheck& check) const {
    if (!gameObject().GetComponentInParent<FootstepHandler>(true)) check.Problem("footstepHandler", "no FootstepHandler on this object or an ancestor");
    if (!GetComponent<AudioSource>()) check.Problem("audioSource", "needs an AudioSource on the same object");
}

void FootstepTrigger::Start() {
    footstepHandler = gameObject().GetComponentInParent<FootstepHandler>();
    audioSource = GetComponent<AudioSource>();
}

void FootstepTrigger::OnTriggerEnter(Collider& other) {
    if (!active) return;
    if (footstepHandler && audioSource) footstepHandler->PlayFootStepSound(other.sharedMaterial.get(), *audioSource);
    // Cleared even if nothing sounded, for example while the player stands still.
    active = false;
}

// Leaving one collider re-arms the foot even if it still touches another.
void FootstepTrigger::OnTriggerExit(Collider& /*other*/) { active = true; }

}  // namespace hb
