#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Scheduler.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// The objects of the running game, or a detached set of objects (a template being held, a
// scene being loaded) that gets no callbacks until it is adopted by a live scene.
//
// Destruction is deferred: Destroy marks an object (and its descendants) and the end of the
// frame removes it, calling OnDisable and OnDestroy, so nothing is deleted while it is iterated.
class Scene {
public:
    enum class Mode { Live, Detached };

    explicit Scene(Mode mode = Mode::Live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool IsLive() const { return mode_ == Mode::Live; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Copies an object and its descendants with every described field, remapping references
    // inside the copy into the copy. The copy is named "<name>(Clone)".
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // Makes the object (moved to the roots if needed) survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // By path from the roots: "Player/Model/Hips".
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> Roots() const;
    // Changes whenever this scene gains a component or an object in it becomes active: until
    // then, a search that found nothing would find nothing again.
    uint64_t population() const { return population_; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    Scheduler& scheduler() { return scheduler_; }

    // Which scene is loaded, and its free-form settings for the engine's systems.
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const nlohmann::json& settings() const { return *settings_; }
    void SetIdentity(std::string name, int buildIndex, nlohmann::json settings);

    // --- Driven by the runtime, in frame order.
    void RunPendingStarts();
    void FixedUpdateAll();
    void UpdateAll();
    void LateUpdateAll();
    // Destroys what was marked this frame or whose delay ran out by `now`.
    void FlushDestroyed(double now);
    // Destroys every object that is not kept across scene loads, at once.
    void UnloadForSceneChange();
    // Destroys every object, with callbacks (shutting the game down).
    void DestroyAll();
    // Moves every object of a detached scene into this one, under `parent` if given, and wakes it.
    std::vector<GameObject*> Adopt(Scene& detached, Transform* parent = nullptr);
    size_t ComponentCount() const;

    // --- Used by GameObject and Component.
    void RegisterComponent(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentEnabled(Component& component);
    void OnComponentDisabled(Component& component);

private:
    friend class Runtime;

    struct ComponentCopy {
        const Component* source;
        Component* copy;
    };
    GameObject& Clone(const GameObject& original, Transform* parent, CopyContext& copies,
                      std::vector<ComponentCopy>& componentCopies);
    GameObject& InstantiateInto(const GameObject& original, Transform* parent, const Vec3* position,
                                const Quat* rotation);
    std::vector<GameObject*> Attach(Scene& detached, Transform* parent);
    void Wake(const std::vector<GameObject*>& roots);
    void WakeComponent(Component& component);
    void Track(Component& component);
    void MarkForDestruction(GameObject& object);
    void Release(GameObject& object);
    void EraseReleased();
    void DestroyNow(Component& component);
    void DisableComponent(Component& component);
    void CompactComponents();
    void RunFrameCall(Component::FrameCall call, void (Component::*method)());

    struct DelayedDestroy {
        double due;
        Ref<GameObject> object;
        Ref<Component> component;
    };

    Mode mode_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order; null once destroyed
    std::vector<uint8_t> emptyFrameCalls_;              // each component's FrameCall bits, as last seen
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool componentsHaveGaps_ = false;
    size_t released_ = 0;  // objects in objects_ that Release let go of and EraseReleased frees
    Scheduler scheduler_;
    std::string name_;
    int buildIndex_ = -1;
    std::unique_ptr<nlohmann::json> settings_;  // never null; held apart so that this header needs no JSON
    uint64_t population_ = 0;
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroying_ || (!includeInactive && !object->activeInHierarchy())) continue;
        for (const auto& component : object->components())
            if (auto* match = ComponentCast<T>(component.get());
                match && !component->destroying_)
                return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->destroying_ || (!includeInactive && !object->activeInHierarchy())) continue;
        for (const auto& component : object->components())
            if (auto* match = ComponentCast<T>(component.get());
                match && !component->destroying_)
                found.push_back(match);
    }
    return found;
}

}  // namespace hb
