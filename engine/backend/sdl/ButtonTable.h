#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace hb {

// Named buttons fed by any number of sources (keys, mouse buttons, gamepad buttons, on-screen
// buttons). A button is held while any of its sources is; it went down in a frame when a source
// was pressed since the frame before, and up when one was released, so a tap between two frames
// reads as down and up in the next frame, not held.
class ButtonTable {
public:
    // A source of `name` is now held or not; repeats of the same state change nothing.
    void SetSource(std::string_view name, int source, bool held);
    // Fixes the state of the coming frame from what happened since the last call.
    void Latch();
    void ReleaseAll();

    bool Held(std::string_view name) const;
    bool Down(std::string_view name) const;
    bool Up(std::string_view name) const;

private:
    struct State {
        std::set<int> sources;
        int presses = 0;
        int releases = 0;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    const State* Find(std::string_view name) const;

    std::map<std::string, State, std::less<>> buttons_;
};

}  // namespace hb
