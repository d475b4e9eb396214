#pragma once

namespace hb {

class Scene;

// An engine service that runs at fixed moments of the frame (physics, navigation, animation,
// audio, rendering). The runtime creates each kind once, on first request, and calls its hooks
// in the order the kinds were created.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // When a new scene's objects are in place, before they wake and before its first frame.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    // Each physics step, after every component's FixedUpdate.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // Each frame after the per-frame updates.
    virtual void FrameUpdate(float /*deltaSeconds*/) {}
    // Each frame after timed sequences: the animation moment.
    virtual void Animate(float /*deltaSeconds*/) {}
    // Each frame after the late updates.
    virtual void LateFrame(float /*deltaSeconds*/) {}
    virtual void Render() {}
};

}  // namespace hb
