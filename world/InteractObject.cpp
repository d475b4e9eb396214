/*
 * Runs a timed interaction as a sequence that advances once a frame. Interact resets the timer and
 * starts the animation; Interaction then holds the player until the time is up, frees the player
 * and raises the closing events. The timer is a member, so Interact must reset it before each run.
 */
#include "world/InteractObject.h"

#include "controller/StatesMananger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WiringCheck.h"
#include "engine/time/Time.h"

namespace hb {

HB_REGISTER(InteractObject);

void InteractObject::Describe(TypeBuilder<InteractObject>& type) {
    type.Field("interactTime", &InteractObject::interactTime)
        .Field("interactAnimName", &InteractObject::interactAnimName)
        .Field("InteractPos", &InteractObject::InteractPos)
        .Field("OnStartInteracting", &InteractObject::OnStartInteracting)
        .Field("OnEndInteracting", &InteractObject::OnEndInteracting);
}

void InteractObject::Validate(WiringCheck& check) const {
    if (!InteractPos) check.Missing("InteractPos");
}

void InteractObject::OnTriggerEnter(Collider& other) { EnterRange(other); }

void InteractObject::OnTriggerExit(Collider& other) { LeaveRange(other); }

void InteractObject::Interact(StatesMananger& statesMananger) {
    interactTimer = 0.0f;
    CrossFadePlayer(statesMananger, interactAnimName);
    StartSequence(Interaction(&statesMananger));
}

Sequence InteractObject::Interaction(Ref<StatesMananger> states) {
    // Equality still counts as running: with interactTime 1 and frames of 0.25 s, the body runs at
    // 0, 0.25, 0.5, 0.75 and 1, five times.
    while (interactTimer <= interactTime) {
        // Tested again after each wait, since the player can be gone by then; the sequence then
        // ends without raising its closing events.
        if (!states) co_return;
        states->states.isInteracting = true;
        SetInteractingParameter(*states, states->states.isInteracting);
        if (InteractPos) DrawTowardsPose(*states, InteractPos->transform(), Time::deltaTime());
        interactTimer += Time::deltaTime();
        co_await next_frame();
    }
    if (!states) co_return;
    states->states.isInteracting = false;
    SetInteractingParameter(*states, false);
    // The flag is cleared first, so listeners already see a player who is no longer interacting.
    if (OnInteracted.subscriberCount() > 0) OnInteracted.Invoke(*this);
    LeaveRange(*states);
    OnEndInteracting.Invoke();
}

}  // namespace hb
