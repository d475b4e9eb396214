#pragma once

#include <memory>

namespace hb {

// Drives a window's frames. On the desktop it is a loop that waits out the rest of each frame
// at the target frame rate; in a browser the page's animation frames call it, since a page that
// never returns to the browser shows nothing. There Run does not return: the run ends by exiting
// with its code once the last frame is done.
class FrameLoop {
public:
    // What the loop drives; it lives on the heap, since in a browser the frames come after the
    // stack that started them is gone.
    class Frames {
    public:
        virtual ~Frames() = default;
        // One frame; false ends the run.
        virtual bool Frame() = 0;
        // Frames a second to wait for; 0 runs flat out.
        virtual int TargetFrameRate() const = 0;
        // After the last frame: the run's exit code.
        virtual int Finish() = 0;
    };

    static int Run(std::unique_ptr<Frames> frames);
};

}  // namespace hb
