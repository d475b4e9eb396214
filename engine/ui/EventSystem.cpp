/*
 * Keeps track of the selected element and finds the scene's active event system. Selection lives
 * in two places, `selected_` here and the `selected` flag on the object's Selectable, and
 * SetSelectedGameObject keeps them in step. Start and OnDisable go through it too. The lookup is
 * cached in the runtime's class state, so each runtime has its own answer.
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

namespace {
// The runtime's last answer to EventSystem::current().
struct CurrentEventSystem {
    Ref<EventSystem> found;
    const Scene* foundIn = nullptr;
    uint64_t foundAt = 0;
};
// Only its address matters, as the key of the cached entry.
constexpr char kCurrentEventSystem = 0;
}  // namespace

// Asked every frame: the last answer stands while it is still active and nothing joined the scene.
EventSystem* EventSystem::current() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return nullptr;
    auto& [found, foundIn, foundAt] = runtime->classState().Get<CurrentEventSystem>(&kCurrentEventSystem);
    const Scene* scene = &runtime->scene();
    // An empty `found` fails here, so a scene with no active event system is searched again on
    // each call.
    if (found && found->isActiveAndEnabled() && foundIn == scene && foundAt == scene->population()) return found.get();
    found.Reset();
    foundIn = scene;
    foundAt = scene->population();
    for (EventSystem* system : scene->FindObjectsOfType<EventSystem>()) {
        if (!system->isActiveAndEnabled()) continue;
        found = system;
        break;
    }
    return found.get();
}

namespace {
void MarkSelected(GameObject* object, bool selected) {
    if (!object) return;
    if (Selectable* selectable = object->GetComponent<Selectable>()) selectable->selected = selected;
}
}  // namespace

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == selected_.get()) return;
    // The old object must be unmarked before `selected_` is overwritten, or its Selectable would
    // stay flagged.
    MarkSelected(selected_.get(), false);
    selected_ = object;
    MarkSelected(object, true);
}

void EventSystem::Start() {
    if (firstSelected) SetSelectedGameObject(firstSelected.get());
}

// Clears the flag as well, so no control stays highlighted by a disabled event system.
void EventSystem::OnDisable() { SetSelectedGameObject(nullptr); }

}  // namespace hb
