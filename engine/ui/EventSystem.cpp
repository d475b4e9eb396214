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

// Asked every frame: the last answer stands while it is still active and nothing joined the scene.
EventSystem* EventSystem::current() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return nullptr;
    static Ref<EventSystem> found;
    static const Scene* foundIn = nullptr;
    static uint64_t foundAt = 0;
    const Scene* scene = &runtime->scene();
    if (found && found->isActiveAndEnabled() && foundIn == scene && foundAt == Scene::Population()) return found.get();
    found.Reset();
    foundIn = scene;
    foundAt = Scene::Population();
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
    MarkSelected(selected_.get(), false);
    selected_ = object;
    MarkSelected(object, true);
}

void EventSystem::Start() {
    if (firstSelected) SetSelectedGameObject(firstSelected.get());
}

void EventSystem::OnDisable() { SetSelectedGameObject(nullptr); }

}  // namespace hb
