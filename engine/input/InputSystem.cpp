/*
 * Keeps one input back end in step with the runtime clock and hands it to readers. ReadInput and
 * Current both go through PrepareFrame, which moves the back end on at most once for a given frame
 * number. SetBackend swaps the back end and makes that happen afresh.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/ScriptedInputBackend.h"
#include "engine/time/Runtime.h"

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
    // The kept bindings and look settings go to the new back end, so a swap does not lose them.
    backend_->SetControls(keys_, pad_, look_);
    // Frames count from 1, so 0 makes the next query or ReadInput call BeginFrame on the new back
    // end.
    preparedFrame_ = 0;
}

ScriptedInputBackend* InputSystem::Scripted() { return dynamic_cast<ScriptedInputBackend*>(backend_.get()); }

void InputSystem::SetControls(const KeyBindings& keys, const KeyBindings& pad, const LookSettings& look) {
    keys_ = keys;
    pad_ = pad;
    look_ = look;
    backend_->SetControls(keys_, pad_, look_);
}

void InputSystem::PrepareFrame(int64_t frame, double frameStart) {
    if (preparedFrame_ >= frame) return;
    backend_->BeginFrame(frameStart);
    preparedFrame_ = frame;
}

// Frame n runs with frameCount n and unscaledTime at its end; before frame 1 both are 0.
const InputBackend& InputSystem::Current() {
    const Clock& clock = Runtime::CurrentClock();
    // Frame 1 is prepared early, at its start time 0; its own ReadInput then finds it done and
    // returns.
    if (clock.frameCount == 0) PrepareFrame(1, 0.0);
    else PrepareFrame(clock.frameCount, clock.frameStartUnscaledTime);
    return *backend_;
}

void InputSystem::ReadInput() {
    const Clock& clock = Runtime::CurrentClock();
    PrepareFrame(clock.frameCount, clock.frameStartUnscaledTime);
}

}  // namespace hb
