#include "engine/time/Application.h"

#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

namespace hb {

int Application::targetFrameRate() { return Runtime::CurrentClock().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { Runtime::CurrentClock().targetFrameRate = framesPerSecond; }

Platform Application::platform() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->options().platform : Platform::Desktop;
}

namespace {
struct UrlOpenerState : EngineSystem {
    static constexpr SystemKind kKind = SystemKind::Browser;
    std::function<void(const std::string&)> open;
};
}  // namespace

void Application::OpenURL(const std::string& url) {
    Log::Info("Opening {}", url);
    Runtime* runtime = Runtime::TryCurrent();
    UrlOpenerState* state = runtime ? runtime->FindSystem<UrlOpenerState>() : nullptr;
    if (state && state->open) state->open(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->GetSystem<UrlOpenerState>().open = std::move(opener);
}

void Application::Quit() {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->RequestQuit();
}

}  // namespace hb
