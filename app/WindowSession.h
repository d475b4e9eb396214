#pragma once

#include "app/CommandLine.h"
#include "app/DeveloperOverlay.h"
#include "app/FrameLoop.h"
#include "app/ReplayRecorder.h"
#include "engine/backend/sdl/TouchControls.h"
#include "engine/backend/window/Foreground.h"
#include "engine/input/InputSystem.h"

#include <chrono>
#include <memory>
#include <optional>

namespace hb {

class GlRenderBackend;
class Runtime;
class SdlInputBackend;
class UISystem;
class Window;

// One run of the game in a window: the window and its GL renderer, the runtime, the input
// devices (or the scripted input) and the developer overlay, played a frame at a time.
class WindowSession : public FrameLoop::Frames {
public:
    // Opens the window and loads the first scene; on failure answers none and sets exitCode.
    static std::unique_ptr<WindowSession> Open(const CommandLine& options, int& exitCode);
    ~WindowSession() override;

    bool Frame() override;
    int TargetFrameRate() const override;
    int Finish() override;

private:
    using Clock = std::chrono::steady_clock;

    WindowSession(const CommandLine& options, std::unique_ptr<Window> window, std::unique_ptr<GlRenderBackend> renderer,
                  std::unique_ptr<Runtime> runtime);
    void ConnectInput();
    static int WatchForeground(void* session, SDL_Event* event);
    // Whether the game is in front, and its sound with it.
    void FollowForeground(const SDL_Event& event);
    void PaintOverlay(ImDrawList& list, int width, int height);
    // Window keys and device events; false when the window was closed.
    bool HandleEvents(int width, int height);
    void AfterFrame();
    bool SaveScreenshot(const std::filesystem::path& file) const;
    static double Seconds(Clock::time_point at) { return std::chrono::duration<double>(at.time_since_epoch()).count(); }

    // A copy: in a browser the frames outlive the caller that holds the command line.
    const CommandLine options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderBackend> renderer_;
    std::unique_ptr<Runtime> runtime_;
    InputSystem& input_;
    UISystem& ui_;
    SdlInputBackend* devices_ = nullptr;
    std::optional<ReplayRecorder> recorder_;
    DeveloperOverlay developer_;
    // A phone run on scripted input shows the touch controls as a player would see them; they
    // take no touches.
    TouchControls scriptedTouchControls_;
    std::optional<ScreenResolutionRequest> appliedResolution_;
    Clock::time_point last_ = Clock::now();
    // A screenshot's run plays its frames whatever the window's focus, and is not watched.
    Foreground foreground_;
    bool screenshotMode_ = false;
    int screenshots_ = 0;
    int exitCode_ = 0;
};

}  // namespace hb
