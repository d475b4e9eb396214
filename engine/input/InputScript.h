#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hb {

// A timed script of input for headless runs (--input FILE). One event a line; '#' starts a
// comment; names with spaces are quoted; times are seconds of unscaled time from the start:
//
//   0.0  axis "Vertical" 1        # holds the axis at 1 until the next axis event for it
//   1.5  axis "Mouse X" -0.25
//   2.0  press "Fire2"            # the button is held from this frame...
//   3.0  release "Fire2"          # ...until this one
//   3.5  key E                    # a key pressed for one frame (E, R, Escape), released the next
//   4.0  keydown Escape           # the key is held from this frame...
//   4.5  keyup Escape             # ...and released in this one
//   5.0  tap 640 360              # a finger down and up at a screen point, in pixels from the
//                                 # bottom-left corner (headless screens are 1280 x 720)
//   6.0  click "MainMenu/Play"    # a tap at the centre of the control at that object path
//
// An event takes effect in the first frame that starts at or after its time. Events must be in
// time order. ScriptedInputBackend plays a script; the button names are the game's own ("Fire1",
// "Fire2", "Jump", "Fire3"), as are the axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y",
// "Mouse ScrollWheel"). Look and wheel axes are increments per frame, so a held "Mouse X" of 1
// turns the view by the same amount every frame. Names and axis ranges are those of InputNames;
// a script naming anything else, or an axis value outside its range, is refused with its line.
//
// Taps and clicks reach the user interface as a player's finger would: what lies on top at the
// point gets it, a control that is not interactable ignores it, and a click on a path with no
// active control there is reported as an error line naming the script line. A file larger than
// kMaxBytes (4 MiB) is refused with its size.
//
// A recorded session (Replay.h) is this format's bigger sibling: the same event lines, between
// lines that give each frame's time step, under a header naming where the session started.
struct InputScript {
    enum class Kind { Axis, Press, Release, Key, KeyHold, KeyRelease, Tap, Click };

    // A script larger than this is refused before it is parsed: the longest hand-written one is a
    // few kilobytes, and each line takes far more memory parsed than written.
    static constexpr size_t kMaxBytes = 4u * 1024u * 1024u;

    struct Event {
        double time = 0.0;
        Kind kind = Kind::Axis;
        std::string name;
        float value = 0.0f;
        float x = 0.0f;  // a tap's screen point
        float y = 0.0f;
        int line = 0;
    };

    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName, std::string& error);

    std::vector<Event> events;
};

}  // namespace hb
