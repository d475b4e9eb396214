#pragma once

#include "engine/data/Described.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hb {

class Collider;
class GameObject;
class Scene;
class Transform;
class WiringCheck;

// A behaviour attached to a game object. The engine calls the virtual hooks at fixed moments:
//
// - Awake: once, when the object is first active in the hierarchy (at load, creation or activation),
//   whether or not the component is enabled.
// - OnEnable / OnDisable: whenever the component becomes, or stops being, enabled on an object that
//   is active in the hierarchy. Deactivating an object (or any ancestor) disables all of its
//   components and cancels their sequences and scheduled calls.
// - Start: once, before the component's first FixedUpdate or Update, at the beginning of the first
//   frame in which it is active and enabled.
// - FixedUpdate: every physics step; Update: every frame; LateUpdate: every frame after animation.
//   Only components that have started, are enabled and whose object is active are called, in
//   creation order. Objects marked for destruction are no longer called.
// - OnTriggerEnter / OnTriggerExit, OnAnimatorMove / OnAnimatorIK: from physics and animation.
// - OnDestroy: at the end of the frame in which the component or its object was destroyed, after
//   OnDisable, and only if Awake ran.
// - Validate: once when the scene that holds the component has been read, before Awake; reports
//   references and values that cannot work (see WiringCheck). It must not change anything.
class Component : public Object {
    HB_TYPE(Component, void)

public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults of the frame's three calls mark that the component's type leaves them empty,
    // so that the scene stops calling them; an override does not call them.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // A component that overrides OnAnimatorMove takes its animator's root motion over; the
    // default marks that it did not, so that the animator applies the motion itself.
    virtual void OnAnimatorMove();
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    virtual void Validate(WiringCheck& /*check*/) const {}

    // Timed sequences and scheduled calls belonging to this component (see Scheduler).
    void StartSequence(Sequence sequence);
    void StopAllSequences();
    void Invoke(std::string key, float delay, std::function<void()> call);
    void InvokeRepeating(std::string key, float firstDelay, float period, std::function<void()> call);
    void CancelInvoke(std::string_view key);
    bool IsInvoking(std::string_view key) const;

    // Where the scene file that placed this component describes it ("/objects/3/components/0"),
    // so that checks run after loading can point into the file; empty for a component made at run
    // time or copied from a template.
    const std::string& dataPointer() const { return dataPointer_; }
    void SetDataPointer(std::string pointer) { dataPointer_ = std::move(pointer); }

private:
    friend class GameObject;
    friend class Scene;
    friend class Scheduler;
    friend class Animator;

    enum FrameCall : uint8_t { kFixedUpdateCall = 1, kUpdateCall = 2, kLateUpdateCall = 4 };
    bool CanUpdate(FrameCall call) const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool animatorMoveDeclined_ = false;
    uint8_t emptyFrameCalls_ = 0;  // FrameCall bits
    int taskCount_ = 0;
    size_t sceneIndex_ = 0;
    std::string dataPointer_;
};

}  // namespace hb
