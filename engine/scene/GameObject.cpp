/*
 * Manages a game object's components and its cached activation in the hierarchy. A change of the
 * object's own flag or of its parent runs one recursive refresh over the subtree. A live scene is
 * told afterwards, about deactivated objects before activated ones.
 */
#include "engine/scene/GameObject.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Scene.h"

#include <cassert>

namespace hb {

HB_REGISTER(GameObject);

void GameObject::Describe(TypeBuilder<GameObject>& type) { type.Operation("SetActive", &GameObject::SetActive); }

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    layer_ = layer;
    // Counts even when the layer stays the same, so a reader may see a change too many but does
    // not miss one.
    NoteArrangementChange();
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    assert(type.IsA(Component::StaticType()) && !type.IsAbstract());
    auto* component = static_cast<Component*>(static_cast<Object*>(type.create()));
    // The owner is set and the component stored before the scene hears of it, so code reached from
    // the registration can already use gameObject() and find the component on its object.
    component->gameObject_ = this;
    components_.emplace_back(component);
    if (scene_) scene_->RegisterComponent(*component);
    return component;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    // The earliest added match wins; one marked for destruction is skipped even though it is still
    // in the list.
    for (const auto& component : components_)
        if (!component->destroying_ && component->Type().IsA(type)) return component.get();
    return nullptr;
}

std::string GameObject::PathInScene() const {
    std::string path = name;
    // Each ancestor goes in front: "Hips" becomes "Model/Hips", then "Player/Model/Hips".
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    // Under an inactive parent both lists stay empty, because the object was and remains inactive
    // in the hierarchy.
    RefreshActiveInHierarchy(activated, deactivated);
    if (!scene_ || !scene_->IsLive()) return;
    for (GameObject* object : deactivated) scene_->OnDeactivated(*object);
    for (GameObject* object : activated) scene_->OnActivated(*object);
}

void GameObject::OnParentChanged() {
    std::vector<GameObject*> activated;
    std::vector<GameObject*> deactivated;
    RefreshActiveInHierarchy(activated, deactivated);
    if (!scene_ || !scene_->IsLive()) return;
    for (GameObject* object : deactivated) scene_->OnDeactivated(*object);
    for (GameObject* object : activated) scene_->OnActivated(*object);
}

// Updates the cached hierarchy activation of this object and its descendants, and lists (in
// pre-order) the objects whose activation changed, so that callbacks run after the flags are
// consistent across the whole subtree.
void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& activated,
                                          std::vector<GameObject*>& deactivated) {
    const Transform* parent = transform_.parent();
    // Reads just the parent's cached flag instead of climbing the whole chain, so a parent has to
    // be updated before its children. The recursion keeps to this by storing its own flag first.
    bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active != activeInHierarchy_) {
        activeInHierarchy_ = active;
        (active ? activated : deactivated).push_back(this);
    }
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy(activated, deactivated);
}

}  // namespace hb
