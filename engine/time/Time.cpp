#include "engine/time/Time.h"

#include "engine/log/Log.h"
#include "engine/time/Runtime.h"

#include <algorithm>

namespace hb {

namespace {
// Outside a running game (tools, plain unit tests) time stands still at its defaults.
Clock& CurrentClock() {
    static Clock idle;
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->clock() : idle;
}
}  // namespace

float Time::deltaTime() {
    const Clock& clock = CurrentClock();
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::unscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
double Time::time() {
    const Clock& clock = CurrentClock();
    return clock.inFixedStep ? clock.fixedTime : clock.time;
}
double Time::unscaledTime() { return CurrentClock().unscaledTime; }
float Time::fixedDeltaTime() { return CurrentClock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { CurrentClock().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return CurrentClock().timeScale; }
void Time::SetTimeScale(float scale) { CurrentClock().timeScale = std::max(scale, 0.0f); }
float Time::maximumDeltaTime() { return CurrentClock().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { CurrentClock().maximumDeltaTime = std::max(seconds, 0.0001f); }
int64_t Time::frameCount() { return CurrentClock().frameCount; }

int Application::targetFrameRate() { return CurrentClock().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { CurrentClock().targetFrameRate = framesPerSecond; }

Platform Application::platform() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->options().platform : Platform::Desktop;
}

void Application::OpenURL(const std::string& url) { Log::Info("Opening {}", url); }

void Application::Quit() {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->RequestQuit();
}

}  // namespace hb
