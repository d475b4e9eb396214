/*
 * Holds one windowed run of the game together: window, renderer, runtime, input and the optional
 * recorder. Open builds these in order and loads the first scene; after that each Frame call takes
 * the events, works out a time step, runs the game and swaps the picture, until it returns false.
 * Finish then writes any recording and gives the exit code. Events, steps and input pass through
 * the recorder on their way to the game, so a replay gets the same values the game was given.
 */
#include "app/WindowSession.h"

#include "app/GameStart.h"
#include "app/WindowRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/gl/GlRenderBackend.h"
#include "engine/backend/sdl/SdlInputBackend.h"
#include "engine/backend/window/Window.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UISystem.h"

#include <fmt/format.h>

namespace hb {

namespace {
// While the game is behind, a desktop window sleeps until an event comes, or this long; a
// browser shows no frames of a page that is behind in the first place.
constexpr int kBehindWaitMs = 100;
}  // namespace

std::unique_ptr<WindowSession> WindowSession::Open(const CommandLine& options, int& exitCode) {
    WindowOptions windowOptions;
    windowOptions.width = options.window.width;
    windowOptions.height = options.window.height;
    windowOptions.fullscreen = options.window.fullscreen;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) {
        Log::Error("Cannot open a window: {}", error);
        exitCode = WindowRunner::kNoDisplay;
        return nullptr;
    }
    // The renderer needs the GL context that comes with the window, so the window is opened first.
    // Failure of either gives the same exit code.
    std::unique_ptr<GlRenderBackend> renderer = GlRenderBackend::Create(window->es(), error);
    if (!renderer) {
        Log::Error("The GL context cannot run the renderer: {}", error);
        exitCode = WindowRunner::kNoDisplay;
        return nullptr;
    }
    std::optional<Runtime::Options> runtimeOptions = GameStart::RuntimeOptions(options, false);
    if (!runtimeOptions) {
        exitCode = 2;
        return nullptr;
    }
    auto runtime = std::make_unique<Runtime>(std::move(*runtimeOptions));
    // The session is complete before the scene loads, so the renderer and input are already
    // connected when the scene starts. If loading fails, returning destroys the session and with
    // it the window.
    std::unique_ptr<WindowSession> session(
        new WindowSession(options, std::move(window), std::move(renderer), std::move(runtime)));
    if (int failed = GameStart::LoadFirstScene(*session->runtime_, options)) {
        exitCode = failed;
        return nullptr;
    }
    return session;
}

// The systems are taken from the member runtime_, because the parameter has been moved from by
// then. The runtime must outlive these references.
WindowSession::WindowSession(const CommandLine& options, std::unique_ptr<Window> window,
                             std::unique_ptr<GlRenderBackend> renderer, std::unique_ptr<Runtime> runtime)
    : options_(options),
      window_(std::move(window)),
      renderer_(std::move(renderer)),
      runtime_(std::move(runtime)),
      input_(runtime_->GetSystem<InputSystem>()),
      ui_(runtime_->GetSystem<UISystem>()),
      foreground_(Seconds(last_)),
      screenshotMode_(!options.window.screenshot.empty()) {
    runtime_->GetSystem<RenderSystem>().backend = renderer_.get();
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Error("Cannot open {} in the browser: {}", url, SDL_GetError());
    });
    // The recorder has to exist before ConnectInput, which wraps the input back end only if it
    // finds one.
    if (!options.recordFile.empty()) recorder_.emplace(options, *runtime_);
    ConnectInput();
    if (options.window.developerOverlay) developer_.Show();
    renderer_->SetOverlay([this](ImDrawList& list, int width, int height) { PaintOverlay(list, width, height); });
    if (!screenshotMode_) SDL_AddEventWatch(&WatchForeground, this);
    // A screenshot shows the scene at the full size, however slowly it is drawn.
    if (!screenshotMode_) renderer_->SetResolutionScale(0.0f);
}

WindowSession::~WindowSession() {
    // The same condition as in the constructor, and the same function and pointer, which SDL uses
    // to find the watch. Left in place, it would be called with a destroyed session.
    if (!screenshotMode_) SDL_DelEventWatch(&WatchForeground, this);
}

// Watched as SDL queues each event, not when the next frame takes it: a browser runs no frames
// for a page that is behind, so its sound would go on there until the page came back. SDL queues
// window events on the main thread, on desktops as in a browser.
int WindowSession::WatchForeground(void* session, SDL_Event* event) {
    static_cast<WindowSession*>(session)->FollowForeground(*event);
    // SDL ignores what an event watch returns, so the event still reaches the queue.
    return 0;
}

void WindowSession::FollowForeground(const SDL_Event& event) {
    // Handle returns false for events that need no reaction here, so sound and log change only
    // when it reports something.
    if (!foreground_.Handle(event, Seconds(Clock::now()))) return;
    bool inFront = foreground_.inFront();
    runtime_->GetSystem<AudioSystem>().SetPaused(!inFront);
    Log::Info(inFront ? "Back in front: the game goes on" : "Not in front: the game waits");
}

// Without a script the game reads the real devices, and devices_ keeps a plain pointer to a back
// end that input_ comes to own. With a script and a recorder, the scripted back end is built here
// so that the recorder can wrap it. With a script alone nothing is set, and input_ keeps the back
// end it has.
void WindowSession::ConnectInput() {
    std::unique_ptr<InputBackend> backend;
    if (!runtime_->options().inputScript) {
        auto sdl = std::make_unique<SdlInputBackend>(options_.platform == Platform::Phone);
        devices_ = sdl.get();
        backend = std::move(sdl);
    } else if (recorder_) {
        backend = std::make_unique<ScriptedInputBackend>(*runtime_->options().inputScript);
    }
    if (backend && recorder_) backend = recorder_->Wrap(std::move(backend));
    if (backend) input_.SetBackend(std::move(backend));
}

void WindowSession::PaintOverlay(ImDrawList& list, int width, int height) {
    if (devices_ && devices_->touchControlsShown()) {
        devices_->touchControls().SetStyle(input_.touchStyle);
        devices_->touchControls().EnsureLayout(width, height);
        devices_->touchControls().Paint(list);
    } else if (!devices_ && options_.platform == Platform::Phone && input_.lockState == CursorLockMode::Locked) {
        scriptedTouchControls_.SetStyle(input_.touchStyle);
        scriptedTouchControls_.EnsureLayout(width, height);
        scriptedTouchControls_.Paint(list);
    }
    developer_.Draw(list, width, height, *runtime_, *window_, *renderer_);
}

bool WindowSession::HandleEvents(int width, int height) {
    // A phone has no pointer to hold, so the game's lock request is not passed on to the window
    // there.
    CursorLockMode requestedLock = options_.platform == Platform::Phone ? CursorLockMode::None : input_.lockState;
    SdlInputBackend::Screen screen{width, height, window_->PixelScale(), window_->PointerLocked(requestedLock)};
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        // Key repeats are skipped, or holding F11 would keep flipping the window in and out of
        // fullscreen.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            SDL_Scancode key = event.key.keysym.scancode;
            if (key == SDL_SCANCODE_F11) window_->ToggleFullscreen();
            if (key == SDL_SCANCODE_F3) developer_.Toggle();
            if (key == SDL_SCANCODE_F12)
                SaveScreenshot(Files::PersistentDataPath() / fmt::format("screenshot-{}.png", ++screenshots_));
        }
        // An event the window takes for its pointer handling goes no further, so neither the
        // recorder nor the devices see it.
        if (window_->HandlePointerEvent(event, requestedLock)) continue;
        if (recorder_) recorder_->Observe(event, screen);
        if (devices_) devices_->HandleEvent(event, screen, &ui_);
    }
    return open;
}

bool WindowSession::Frame() {
    int width = 0;
    int height = 0;
    window_->DrawableSize(width, height);
    if (!HandleEvents(width, height)) return false;
    if (!foreground_.inFront()) {
#ifndef __EMSCRIPTEN__
        // With a null event SDL only waits and leaves the event in the queue, where the next
        // HandleEvents finds it.
        SDL_WaitEventTimeout(nullptr, kBehindWaitMs);
#endif
        // No step is recorded or run while the game is behind, so the waiting time leaves no
        // frames in a replay.
        return true;
    }
    Screen::SetSize(width, height);
    renderer_->SetViewport(width, height);

    Clock::time_point start = Clock::now();
    // Read before the frame runs, since the frame moves fixedTime on and the overlay needs the
    // value from before.
    double previousFixedTime = runtime_->clock().fixedTime;
    int rate = runtime_->clock().targetFrameRate;
    // Screenshot steps depend on the target rate alone: 30 gives 1/30 of a second, and 0 or less
    // falls back to 1/60. Otherwise the step follows real time, clamped before both the recorder
    // and the runtime get it.
    double step = screenshotMode_ ? 1.0 / (rate > 0 ? rate : 60)
                                  : Replay::ClampedStep(foreground_.StepTo(Seconds(start)));
    if (recorder_) recorder_->Step(step);
    runtime_->Frame(step);
    // The overlay is given the real time between frame starts, not the clamped or fixed step.
    developer_.Measure(*runtime_, std::chrono::duration<double>(start - last_).count(), previousFixedTime);
    last_ = start;

    // The small margin absorbs rounding: sixty steps of 1/60 may add up to a hair under 1, and one
    // second would then take a 61st frame.
    if (screenshotMode_ && runtime_->clock().unscaledTime + 1e-9 >= options_.window.after) {
        exitCode_ = SaveScreenshot(options_.window.screenshot) ? 0 : 1;
        return false;
    }
    window_->Swap();
    AfterFrame();
    return !runtime_->quitRequested();
}

void WindowSession::AfterFrame() {
    bool phone = options_.platform == Platform::Phone;
    window_->ApplyCursor(phone ? CursorLockMode::None : input_.lockState, input_.cursorVisible);
    // Touch controls appear only while the pointer is locked, on a phone or once a touch has been
    // seen.
    if (devices_)
        devices_->SetTouchControlsShown((phone || devices_->touchSeen()) && input_.lockState == CursorLockMode::Locked);
    std::optional<ScreenResolutionRequest> request = Input::screenResolutionRequest();
    // A request equal to the last one applied is left alone. Otherwise a lasting request would
    // undo an F11 press on the very next frame.
    if (!request || (appliedResolution_ && appliedResolution_->width == request->width &&
                     appliedResolution_->height == request->height && appliedResolution_->fullScreen == request->fullScreen))
        return;
    appliedResolution_ = request;
    if (request->width > 0 && request->height > 0) SDL_SetWindowSize(window_->handle(), request->width, request->height);
    SDL_SetWindowFullscreen(window_->handle(), request->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// A screenshot run reports 0 whatever rate the game has set, because its steps do not follow the
// clock.
int WindowSession::TargetFrameRate() const { return screenshotMode_ ? 0 : Application::targetFrameRate(); }

int WindowSession::Finish() {
    // The recording is written first, even if the screenshot failed; either failure makes the exit
    // code 1.
    bool recorded = !recorder_ || recorder_->Finish(*runtime_);
    return recorded && exitCode_ == 0 ? 0 : 1;
}

bool WindowSession::SaveScreenshot(const std::filesystem::path& file) const {
    std::string error;
    if (!renderer_->Capture().SavePng(file, error)) {
        Log::Error(error);
        return false;
    }
    Log::Info("Screenshot saved to {}", file.string());
    return true;
}

}  // namespace hb
