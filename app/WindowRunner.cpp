#include "app/WindowRunner.h"

#include "app/ArgumentChecks.h"
#include "app/GameStart.h"
#include "app/GuardOverlay.h"
#include "app/ReplayRecorder.h"
#include "engine/backend/gl/GlRenderBackend.h"
#include "engine/backend/sdl/SdlInputBackend.h"
#include "engine/backend/window/Foreground.h"
#include "engine/backend/window/Window.h"
#include "engine/core/RunSummary.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Runtime.h"
#include "engine/ui/UISystem.h"

#include <CLI/CLI.hpp>
#include <imgui.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace hb {

namespace {

// While the game is behind, the runner sleeps until an event comes, or this long.
constexpr int kBehindWaitMs = 100;

// Frame time, physics steps and the game's sections, drawn over the game while F3 is on.
class DeveloperOverlay {
public:
    void Toggle() { shown_ = !shown_; }
    void Show() { shown_ = true; }

    void Measure(Runtime& runtime, double frameSeconds, double previousFixedTime) {
        averageMs_ = averageMs_ * 0.9 + frameSeconds * 1000.0 * 0.1;
        const Clock& clock = runtime.clock();
        steps_ = static_cast<int>(std::lround((clock.fixedTime - previousFixedTime) / std::max(clock.fixedDeltaTime, 1e-6f)));
    }

    void Draw(ImDrawList& list, int width, int height, Runtime& runtime, const Window& window,
              const GlRenderBackend& renderer) const {
        if (!shown_) return;
        GuardOverlay::Draw(list, width, height, runtime.scene());
        ImGui::SetNextWindowPos(ImVec2(8, 8));
        ImGui::SetNextWindowBgAlpha(0.6f);
        ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
        ImGui::Begin("Developer", nullptr, flags);
        ImGui::Text("frame %.2f ms (%.0f fps), target %d fps", averageMs_, averageMs_ > 0 ? 1000.0 / averageMs_ : 0.0,
                    Application::targetFrameRate());
        ImGui::Text("physics steps this frame: %d", steps_);
        const GlSceneRenderer::Stats& stats = renderer.lastStats();
        ImGui::Text("drawn %d, culled %d, particles %d", stats.drawn, stats.culled, stats.particles);
        ImGui::Text("%s: %s", window.videoDriver().c_str(), window.glDescription().c_str());
        nlohmann::json sections = nlohmann::json::object();
        RunSummary::WriteSections(runtime.scene(), sections);
        for (const auto& [name, value] : sections.items()) ImGui::TextWrapped("%s: %s", name.c_str(), value.dump().c_str());
        ImGui::End();
    }

private:
    bool shown_ = false;
    double averageMs_ = 0.0;
    int steps_ = 0;
};

bool SaveScreenshot(const GlRenderBackend& renderer, const std::filesystem::path& file) {
    std::string error;
    if (!renderer.Capture().SavePng(file, error)) {
        Log::Error(error);
        return false;
    }
    Log::Info("Screenshot saved to {}", file.string());
    return true;
}

void ApplyResolutionRequest(const Window& window, std::optional<ScreenResolutionRequest>& applied) {
    std::optional<ScreenResolutionRequest> request = Input::screenResolutionRequest();
    if (!request) return;
    if (applied && applied->width == request->width && applied->height == request->height &&
        applied->fullScreen == request->fullScreen)
        return;
    applied = request;
    if (request->width > 0 && request->height > 0) SDL_SetWindowSize(window.handle(), request->width, request->height);
    SDL_SetWindowFullscreen(window.handle(), request->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace

void WindowRunner::AddTo(CLI::App& app, CommandLine& options) {
    app.add_option("--width", options.window.width, "Window width in pixels (default 1280)")->check(CLI::Range(64, kMaxWindowSide));
    app.add_option("--height", options.window.height, "Window height in pixels (default 720)")
        ->check(CLI::Range(64, kMaxWindowSide));
    app.add_flag("--fullscreen", options.window.fullscreen, "Start in fullscreen");
    app.add_option("--screenshot", options.window.screenshot, "Render, save the picture as this PNG file and exit")
        ->check(ArgumentChecks::WritableFile());
    app.add_flag("--overlay", options.window.developerOverlay, "Start with the developer overlay (F3) shown");
    app.add_option("--after", options.window.after, "Seconds of game before the screenshot (default 1)")
        ->check(ArgumentChecks::Number(0.0, true, kMaxScreenshotSeconds, "seconds"));
}

int WindowRunner::Run(const CommandLine& options) {
    if (int badScene = GameStart::CheckSceneName(options)) return badScene;
    bool screenshotMode = !options.window.screenshot.empty();
    WindowOptions windowOptions;
    windowOptions.width = options.window.width;
    windowOptions.height = options.window.height;
    windowOptions.fullscreen = options.window.fullscreen;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) {
        Log::Error("Cannot open a window: {}", error);
        return kNoDisplay;
    }
    std::unique_ptr<GlRenderBackend> renderer = GlRenderBackend::Create(window->es(), error);
    if (!renderer) {
        Log::Error("The GL context cannot run the renderer: {}", error);
        return kNoDisplay;
    }

    std::optional<Runtime::Options> runtimeOptions = GameStart::RuntimeOptions(options, false);
    if (!runtimeOptions) return 2;
    Runtime runtime(std::move(*runtimeOptions));
    runtime.GetSystem<RenderSystem>().backend = renderer.get();
    UISystem& ui = runtime.GetSystem<UISystem>();
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Error("Cannot open {} in the browser: {}", url, SDL_GetError());
    });
    InputSystem& input = runtime.GetSystem<InputSystem>();
    SdlInputBackend* devices = nullptr;
    std::optional<ReplayRecorder> recorder;
    if (!options.recordFile.empty()) recorder.emplace(options, runtime);
    std::unique_ptr<InputBackend> backend;
    if (!runtime.options().inputScript) {
        auto sdl = std::make_unique<SdlInputBackend>(options.platform == Platform::Phone);
        devices = sdl.get();
        backend = std::move(sdl);
    } else if (recorder) {
        backend = std::make_unique<ScriptedInputBackend>(*runtime.options().inputScript);
    }
    if (backend && recorder) backend = recorder->Wrap(std::move(backend));
    if (backend) input.SetBackend(std::move(backend));
    auto finishRecording = [&] { return !recorder || recorder->Finish(runtime); };

    DeveloperOverlay developer;
    // A phone run on scripted input shows the touch controls as a player would see them; they
    // take no touches.
    TouchControls scriptedTouchControls;
    bool phoneRun = options.platform == Platform::Phone;
    if (options.window.developerOverlay) developer.Show();
    renderer->SetOverlay([&](ImDrawList& list, int width, int height) {
        if (devices && devices->touchControlsShown()) {
            devices->touchControls().EnsureLayout(width, height);
            devices->touchControls().Paint(list);
        } else if (!devices && phoneRun && input.lockState == CursorLockMode::Locked) {
            scriptedTouchControls.EnsureLayout(width, height);
            scriptedTouchControls.Paint(list);
        }
        developer.Draw(list, width, height, runtime, *window, *renderer);
    });

    if (int failed = GameStart::LoadFirstScene(runtime, options)) return failed;

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    auto seconds = [](Clock::time_point at) { return std::chrono::duration<double>(at.time_since_epoch()).count(); };
    // A screenshot's run plays its frames whatever the window's focus.
    Foreground foreground(seconds(last));
    std::optional<ScreenResolutionRequest> appliedResolution;
    int screenshots = 0;
    for (;;) {
        int width = 0;
        int height = 0;
        window->DrawableSize(width, height);
        CursorLockMode requestedLock = options.platform == Platform::Phone ? CursorLockMode::None : input.lockState;
        SdlInputBackend::Screen screen{width, height, window->PixelScale(), window->PointerLocked(requestedLock)};
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit = true;
            if (!screenshotMode && foreground.Handle(event, seconds(Clock::now())))
                Log::Info(foreground.inFront() ? "Back in front: the game goes on" : "Not in front: the game waits");
            if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                SDL_Scancode key = event.key.keysym.scancode;
                if (key == SDL_SCANCODE_F11) window->ToggleFullscreen();
                if (key == SDL_SCANCODE_F3) developer.Toggle();
                if (key == SDL_SCANCODE_F12)
                    SaveScreenshot(*renderer, Files::PersistentDataPath() / fmt::format("screenshot-{}.png", ++screenshots));
            }
            if (window->HandlePointerEvent(event, requestedLock)) continue;
            if (recorder) recorder->Observe(event, screen);
            if (devices) devices->HandleEvent(event, screen, &ui);
        }
        if (quit) break;
        if (!foreground.inFront()) {
            SDL_WaitEventTimeout(nullptr, kBehindWaitMs);
            continue;
        }
        Screen::SetSize(width, height);
        renderer->SetViewport(width, height);

        Clock::time_point start = Clock::now();
        double previousFixedTime = runtime.clock().fixedTime;
        double step = screenshotMode ? 1.0 / (runtime.clock().targetFrameRate > 0 ? runtime.clock().targetFrameRate : 60)
                                     : Replay::ClampedStep(foreground.StepTo(seconds(start)));
        if (recorder) recorder->Step(step);
        runtime.Frame(step);
        developer.Measure(runtime, std::chrono::duration<double>(start - last).count(), previousFixedTime);
        last = start;

        if (screenshotMode && runtime.clock().unscaledTime + 1e-9 >= options.window.after)
            return SaveScreenshot(*renderer, options.window.screenshot) && finishRecording() ? 0 : 1;
        window->Swap();

        bool phone = options.platform == Platform::Phone;
        window->ApplyCursor(phone ? CursorLockMode::None : input.lockState, input.cursorVisible);
        if (devices)
            devices->SetTouchControlsShown((phone || devices->touchSeen()) && input.lockState == CursorLockMode::Locked);
        ApplyResolutionRequest(*window, appliedResolution);
        if (runtime.quitRequested()) break;

        int target = Application::targetFrameRate();
        if (!screenshotMode && target > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / target));
    }
    return finishRecording() ? 0 : 1;
}

}  // namespace hb
