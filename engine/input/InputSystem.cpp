/*
 * Keeps the input back end in step with the game's frames, so that queries during a frame read one
 * fixed set of input. LateFrame prepares the coming frame in advance, and Current steps in just
 * when preparedFrame_ has fallen behind.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/ScriptedInputBackend.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

namespace hb {

InputSystem::InputSystem() {
    const auto& script = Runtime::Current().options().inputScript;
    backend_ = std::make_unique<ScriptedInputBackend>(script ? *script : InputScript{});
}

InputSystem* InputSystem::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::SetBackend(std::unique_ptr<InputBackend> backend) {
    backend_ = std::move(backend);
    // Zero lies behind any real frame, so the next Current() call prepares the new back end.
    preparedFrame_ = 0;
}

const InputBackend& InputSystem::Current() {
    // Frame n runs with frameCount n and unscaledTime at its end; before frame 1 both are 0.
    int64_t frame = Time::frameCount();
    if (frame == 0) frame = 1;
    if (preparedFrame_ < frame) {
        // A frame's end minus its length is its start: 0.50 - 0.02 = 0.48.
        backend_->BeginFrame(Time::frameCount() == 0 ? 0.0 : Time::unscaledTime() - Time::unscaledDeltaTime());
        preparedFrame_ = frame;
    }
    return *backend_;
}

void InputSystem::LateFrame(float) {
    backend_->BeginFrame(Time::unscaledTime());
    // Marks the coming frame as done; a second BeginFrame in it would wipe its one-frame presses.
    preparedFrame_ = Time::frameCount() + 1;
}

}  // namespace hb
