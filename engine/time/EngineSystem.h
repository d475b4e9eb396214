#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace hb {

class Scene;

// The engine's services, in the one order the runtime calls them. Each kind has its moment of
// the frame (see Runtime); the order is fixed here and never depends on which service the game
// happened to ask for first, so that windowed and headless runs step the world alike.
enum class SystemKind : size_t {
    Input,       // the frame's input is fixed before anything reads it
    Physics,     // each physics step, after every FixedUpdate
    Navigation,  // after every Update: agents move their objects
    Animation,   // after the due timed sequences
    UI,          // after every LateUpdate: pointer events, buttons, selection
    Render,      // the picture of the finished frame
    Audio,       // voices follow the sources and the listener where the frame left them
    Screen,      // state only: the screen size
    Ads,         // state only: the advertising layer and its stored settings
};
inline constexpr size_t kSystemKindCount = static_cast<size_t>(SystemKind::Ads) + 1;

inline constexpr std::array<std::string_view, kSystemKindCount> kSystemKindNames = {
    "input", "physics", "navigation", "animation", "ui", "render", "audio", "screen", "ads"};

constexpr std::string_view NameOf(SystemKind kind) { return kSystemKindNames[static_cast<size_t>(kind)]; }

// An engine service that runs at fixed moments of the frame. The runtime creates each kind once,
// on first request; a service names its kind in `static constexpr SystemKind kKind`, and
// overrides the hook of its moment.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // When a new scene's objects are in place, before they wake and before its first frame.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    // First in the frame, before the components that start in it.
    virtual void ReadInput() {}
    // Each physics step, after every component's FixedUpdate.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // Each frame after the per-frame updates.
    virtual void FrameUpdate(float /*deltaSeconds*/) {}
    // Each frame after timed sequences: the animation moment.
    virtual void Animate(float /*deltaSeconds*/) {}
    // Each frame after the late updates.
    virtual void UpdateInterface(float /*deltaSeconds*/) {}
    virtual void Render() {}
    // Last in the frame.
    virtual void MixAudio(float /*deltaSeconds*/) {}
};

}  // namespace hb
