#include "app/FrameLoop.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hb {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::unique_ptr<FrameLoop::Frames> frames;
    double lastFrameMs = 0.0;

    // Below the target frame rate the display's refreshes are skipped until a frame is due, less
    // a margin of half a refresh of a fast display, so that 31 frames a second on a 60 Hz
    // display comes out as every other refresh rather than as an uneven beat.
    bool FrameDue() {
        constexpr double kMarginMs = 4.0;
        int target = frames->TargetFrameRate();
        double now = emscripten_get_now();
        if (target > 0 && now - lastFrameMs < 1000.0 / target - kMarginMs) return false;
        lastFrameMs = now;
        return true;
    }
};

void BrowserFrame(void* argument) {
    auto* loop = static_cast<BrowserLoop*>(argument);
    if (!loop->FrameDue() || loop->frames->Frame()) return;
    emscripten_cancel_main_loop();
    int code = loop->frames->Finish();
    delete loop;
    std::exit(code);
}

}  // namespace

int FrameLoop::Run(std::unique_ptr<Frames> frames) {
    // The browser paces the frames by its display refreshes; the game's frame time follows them.
    emscripten_set_main_loop_arg(BrowserFrame, new BrowserLoop{std::move(frames)}, 0, true);
    return 0;
}

#else

int FrameLoop::Run(std::unique_ptr<Frames> frames) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        Clock::time_point start = Clock::now();
        if (!frames->Frame()) break;
        int target = frames->TargetFrameRate();
        if (target > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / target));
    }
    return frames->Finish();
}

#endif

}  // namespace hb
