/*
 * Filters entering and leaving bodies by tag and raises the matching event list, keeping the last
 * match for listeners and derived classes.
 */
#include "world/TriggerAction.h"

#include "engine/data/TypeBuilder.h"
#include "engine/events/EventListCodec.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace hb {

HB_REGISTER(TriggerAction);

void TriggerAction::Describe(TypeBuilder<TriggerAction>& type) {
    type.Field("TriggerTags", &TriggerAction::TriggerTags)
        .Field("OnTriggerEnterEvent", &TriggerAction::OnTriggerEnterEvent)
        .Field("OnTriggerExitEvent", &TriggerAction::OnTriggerExitEvent)
        .Field("triggerObject", &TriggerAction::triggerObject);
}

bool TriggerAction::CheckTags(const Collider& other) {
    for (const std::string& tag : TriggerTags) {
        if (!other.CompareTag(tag)) continue;
        // Stored before the list is raised, so listeners can already read it. A body without a
        // matching tag leaves the earlier object in place.
        triggerObject = &other.gameObject();
        return true;
    }
    return false;
}

void TriggerAction::OnTriggerEnter(Collider& other) {
    if (CheckTags(other)) OnTriggerEnterEvent.Invoke();
}

void TriggerAction::OnTriggerExit(Collider& other) {
    if (CheckTags(other)) OnTriggerExitEvent.Invoke();
}

}  // namespace hb
