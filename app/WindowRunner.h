#pragma once

#include "app/CommandLine.h"

namespace CLI {
class App;
}

namespace hb {

// Plays the game in a window: SDL's window and GL context (the offscreen driver when there is no
// display), the GL renderer, keyboard, mouse, gamepad and touch controls, frames at the target
// frame rate with real frame times.
//
// Keys of the window itself: F11 fullscreen, F12 a screenshot into the data folder, F3 the
// developer overlay (frame time, physics steps, the game's run sections such as the player's
// flags).
//
// `--screenshot FILE --after SECONDS` runs fixed-rate frames (as headless runs do, with the
// scripted `--input` if given) until SECONDS of game have passed, saves the last frame as a PNG
// and exits: 0 when written, 1 when the scene or the file fails, 3 when no window or GL context
// could be had.
class WindowRunner {
public:
    static constexpr int kNoDisplay = 3;
    // A screenshot is of the first hour of game at most.
    static constexpr double kMaxScreenshotSeconds = 3600.0;
    // The widest and tallest window: what a GPU's texture limit commonly allows (a larger
    // screenshot would not fit one framebuffer anyway).
    static constexpr int kMaxWindowSide = 8192;

    static void AddTo(CLI::App& app, CommandLine& options);
    static int Run(const CommandLine& options);
};

}  // namespace hb
