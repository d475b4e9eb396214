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

void BrowserFrame(void* argument) {
    auto* frames = static_cast<FrameLoop::Frames*>(argument);
    if (frames->Frame()) return;
    emscripten_cancel_main_loop();
    int code = frames->Finish();
    delete frames;
    std::exit(code);
}

}  // namespace

int FrameLoop::Run(std::unique_ptr<Frames> frames) {
    // The browser paces the frames (one per display refresh); the game's frame time follows it.
    emscripten_set_main_loop_arg(BrowserFrame, frames.release(), 0, true);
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
