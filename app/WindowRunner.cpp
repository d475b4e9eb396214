/*
 * Declares the window's command line options and runs the game in a window. Sizes, the screenshot
 * path and its delay are checked while the arguments are parsed. Run refuses a bad scene name
 * before any window appears, then opens a session and gives it to the frame loop.
 */
#include "app/WindowRunner.h"

#include "app/ArgumentChecks.h"
#include "app/FrameLoop.h"
#include "app/GameStart.h"
#include "app/WindowSession.h"

#include <CLI/CLI.hpp>

namespace hb {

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
    int exitCode = 0;
    // Open returns null on failure and puts the reason in exitCode, which becomes the program's
    // own exit code.
    std::unique_ptr<WindowSession> session = WindowSession::Open(options, exitCode);
    if (!session) return exitCode;
    return FrameLoop::Run(std::move(session));
}

}  // namespace hb
