/*
 * Answers questions about axes, buttons and keys by handing each one to the back end that the
 * input system currently holds. The system is looked up afresh on every call and nothing is cached
 * here, so it may come and go between calls. Screen mode requests bypass the back end: they are
 * stored on the system and read back from there.
 */
#include "engine/input/Input.h"

#include "engine/time/Runtime.h"

namespace hb {

namespace {
// Callers spell out Answer because it also sets the fallback: with no system, Answer{} gives 0,
// false or an empty string and ask never runs.
template <class Answer, class Ask>
Answer Query(Ask ask) {
    InputSystem* system = InputSystem::Find();
    return system ? ask(system->Current()) : Answer{};
}
}  // namespace

float Input::GetAxis(std::string_view name) {
    return Query<float>([&](const InputBackend& input) { return input.Axis(name); });
}
float Input::GetAxisRaw(std::string_view name) {
    return Query<float>([&](const InputBackend& input) { return input.RawAxis(name); });
}
bool Input::GetButton(std::string_view name) {
    return Query<bool>([&](const InputBackend& input) { return input.Button(name); });
}
bool Input::GetButtonDown(std::string_view name) {
    return Query<bool>([&](const InputBackend& input) { return input.ButtonDown(name); });
}
bool Input::GetButtonUp(std::string_view name) {
    return Query<bool>([&](const InputBackend& input) { return input.ButtonUp(name); });
}
bool Input::GetKeyDown(KeyCode key) {
    return Query<bool>([&](const InputBackend& input) { return input.KeyDown(key); });
}
bool Input::GetKeyUp(KeyCode key) {
    return Query<bool>([&](const InputBackend& input) { return input.KeyUp(key); });
}

std::string Input::KeyPressed() {
    return Query<std::string>([](const InputBackend& input) { return input.KeyPressed(); });
}

std::string Input::PadButtonPressed() {
    return Query<std::string>([](const InputBackend& input) { return input.PadButtonPressed(); });
}

void Input::SetScreenResolution(int width, int height, bool fullScreen, int refreshRate) {
    // Without a system the request is dropped, not queued; a later request replaces an earlier
    // one.
    if (InputSystem* system = InputSystem::Find())
        system->resolutionRequest = ScreenResolutionRequest{width, height, fullScreen, refreshRate};
}
std::optional<ScreenResolutionRequest> Input::screenResolutionRequest() {
    InputSystem* system = InputSystem::Find();
    return system ? system->resolutionRequest : std::nullopt;
}

}  // namespace hb
