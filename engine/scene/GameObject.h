#pragma once

#include "engine/data/Described.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class Scene;
template <class T>
class TypeBuilder;

// A scene object: a name, tag, layer, activation, a transform and components.
// Active in the hierarchy means active itself and every ancestor active.
class GameObject : public Object {
    HB_TYPE(GameObject, void)

public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;

    // Event lists may call SetActive on an object.
    static void Describe(TypeBuilder<GameObject>& type);

    std::string name;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Counts every change of any object's parent or layer, so that a system that mirrors them (the
    // physics world) can tell that none happened without looking at each object.
    static uint64_t arrangementChanges() { return arrangementChanges_.load(std::memory_order_relaxed); }

    // The object's own switch, which can be on while an inactive ancestor keeps the object
    // inactive.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // Null while the object belongs to no scene.
    Scene* scene() const { return scene_; }
    bool IsDestroying() const { return destroying_; }
    // The path from the scene's roots, as data files write references ("Player/Model/Hips").
    std::string PathInScene() const;

    template <class T>
    T* AddComponent() {
        // The cast holds because the component is created from T's own type information; T must
        // not be abstract.
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);
    // In the order of adding, and including components marked for destruction, which the searches
    // leave out.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each ancestor; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Matches through the engine's type information, for callers that know the type only at run
    // time; the templates use dynamic_cast.
    Component* GetComponent(const TypeInfo& type) const;

private:
    friend class Scene;
    friend class Transform;

    void OnParentChanged();
    static void NoteArrangementChange() { arrangementChanges_.fetch_add(1, std::memory_order_relaxed); }
    void RefreshActiveInHierarchy(std::vector<GameObject*>& activated, std::vector<GameObject*>& deactivated);
    template <class T, class Visit>
    static bool VisitDown(const GameObject& object, bool includeInactive, Visit& visit);

    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroying_ = false;
    bool released_ = false;     // destroyed; freed by the scene at the end of the batch...
    size_t releaseOrder_ = 0;   // ...in this order
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    static inline std::atomic<uint64_t> arrangementChanges_{0};
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* found = ComponentCast<T>(component.get()); found && !component->destroying_) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* match = ComponentCast<T>(component.get()); match && !component->destroying_) found.push_back(match);
    return found;
}

template <class T, class Visit>
bool GameObject::VisitDown(const GameObject& object, bool includeInactive, Visit& visit) {
    if (!includeInactive && !object.activeInHierarchy_) return false;
    for (const auto& component : object.components_)
        if (auto* match = ComponentCast<T>(component.get()); match && !component->destroying_)
            if (visit(match)) return true;
    for (Transform* child : object.transform_.children())
        if (VisitDown<T>(child->gameObject(), includeInactive, visit)) return true;
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    auto visit = [&](T* match) {
        result = match;
        // Stops the walk, so the first match is the result; if there is none, it stays null.
        return true;
    };
    VisitDown<T>(*this, includeInactive, visit);
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    auto visit = [&](T* match) {
        result.push_back(match);
        // Keeps the walk going, so that all matches are gathered.
        return false;
    };
    VisitDown<T>(*this, includeInactive, visit);
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        // Goes on instead of stopping, because an ancestor of an inactive object may still be
        // active: with "Door" switched off below an active "House", the search from "Door" can
        // find a component on "House".
        if (!includeInactive && !object.activeInHierarchy_) continue;
        if (T* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

// Defined here because the call needs the complete GameObject, which Component.h only declares.
// The component must already be attached to an object.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace hb
