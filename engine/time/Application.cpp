/*
 * Forwards application-wide requests to the runtime that is current on the calling thread. With
 * none, the frame rate belongs to a shared idle clock, the platform reads as Desktop, and setting
 * an opener or quitting does nothing.
 */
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

void Application::OpenURL(const std::string& url) {
    Log::Info("Opening {}", url);
    Runtime* runtime = Runtime::TryCurrent();
    // Without a runtime or an opener, the log line above is the whole effect.
    if (runtime && runtime->urlOpener()) runtime->urlOpener()(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->SetUrlOpener(std::move(opener));
}

void Application::Quit() {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->RequestQuit();
}

}  // namespace hb
