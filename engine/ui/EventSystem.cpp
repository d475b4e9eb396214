/*
 * Keeps one selected object per event system and mirrors the choice in the `selected` flag of that
 * object's Selectable, which feeds its tint. Start applies the initial selection, and disabling
 * the system clears it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Selectable.h"

namespace hb {

HB_REGISTER(EventSystem);

void EventSystem::Describe(TypeBuilder<EventSystem>& type) {
    type.Field("firstSelected", &EventSystem::firstSelected)
        .Operation("SetSelectedGameObject", &EventSystem::SetSelectedGameObject);
}

EventSystem* EventSystem::current() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return nullptr;
    for (EventSystem* system : runtime->scene().FindObjectsOfType<EventSystem>())
        if (system->isActiveAndEnabled()) return system;
    return nullptr;
}

namespace {
// An object without a Selectable can still be selected; it just has no flag to set.
void MarkSelected(GameObject* object, bool selected) {
    if (!object) return;
    if (Selectable* selectable = object->GetComponent<Selectable>()) selectable->selected = selected;
}
}  // namespace

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == selected_.get()) return;
    // The old object's flag must be cleared before selected_ is overwritten, or it would stay
    // highlighted.
    MarkSelected(selected_.get(), false);
    selected_ = object;
    MarkSelected(object, true);
}

void EventSystem::Start() {
    if (firstSelected) SetSelectedGameObject(firstSelected.get());
}

// Goes through the setter so that the selected control also loses its flag.
void EventSystem::OnDisable() { SetSelectedGameObject(nullptr); }

}  // namespace hb
