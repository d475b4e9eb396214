#include "engine/input/Input.h"

#include "engine/time/Runtime.h"

namespace hb {

namespace {
InputSystem* System() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? &runtime->GetSystem<InputSystem>() : nullptr;
}

template <class Answer, class Ask>
Answer Query(Ask ask) {
    InputSystem* system = System();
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

void Input::SetScreenResolution(int width, int height, bool fullScreen, int refreshRate) {
    if (InputSystem* system = System()) system->resolutionRequest = ScreenResolutionRequest{width, height, fullScreen, refreshRate};
}
std::optional<ScreenResolutionRequest> Input::screenResolutionRequest() {
    InputSystem* system = System();
    return system ? system->resolutionRequest : std::nullopt;
}

CursorLockMode Cursor::lockState() {
    InputSystem* system = System();
    return system ? system->lockState : CursorLockMode::None;
}
void Cursor::SetLockState(CursorLockMode mode) {
    if (InputSystem* system = System()) system->lockState = mode;
}
bool Cursor::visible() {
    InputSystem* system = System();
    return system ? system->cursorVisible : true;
}
void Cursor::SetVisible(bool visible) {
    if (InputSystem* system = System()) system->cursorVisible = visible;
}

}  // namespace hb
