#pragma once

#include "engine/data/Codec.h"

#include <memory>
#include <string>

namespace hb {

class AudioClip;
class ReadContext;

// A loop of music written as notes (a JSON file of type "MusicScore") and played by the engine's
// synthesiser, so that minutes of music cost a few hundred bytes of assets. It loads as an
// AudioClip: a source names it as its clip like any WAV file. Loading reads and checks the whole
// score; the notes are played the first time something asks for the clip's samples.
//
//   {"type": "MusicScore", "tempo": 64, "beats": 16, "peak": 0.5,
//    "parts": [
//      {"wave": "Sine", "amplitude": 0.3, "attack": 1.5, "notes": [[0, 8, "A2"], [8, 8, "F2"]]},
//      {"wave": "Saw", "amplitude": 0.2, "decay": 0.15, "every": 1, "notes": [[0, 0.5, "A1"]]},
//      {"noise": {"lowpassHz": 9000, "highpassHz": 5000, "seed": 3}, "amplitude": 0.05, "decay": 0.02,
//       "every": 2, "notes": [[1, 0.1]]}]}
//
// - `tempo` is in beats a minute and `beats` is the loop's length; every time and length of a
//   note is in beats. What rings past the end comes round into the start, so the loop is seamless.
// - A tone note is [start, length, pitch] or [start, length, pitch, pitch at the end] (a glide);
//   a pitch is a note name ("A2", "C#4", "Bb3": A4 is 440 Hz) or a frequency in hertz. A noise
//   part's notes are [start, length].
// - `every` repeats a part's notes at that period across the whole loop.
// - `attack` and `decay` are seconds (decay: the time constant of the fade, 0 holds the level);
//   `tremoloHz` pulses the level; `peak` (0..1) is the loudest sample of the finished loop.
class MusicScore {
public:
    static std::shared_ptr<AudioClip> Read(const Json& document, ReadContext& context);

    static constexpr float kMaxLoopSeconds = 60.0f;
    // What a score may ask the synthesiser for in all, repeats counted, so that a file cannot
    // stall the load: notes played, and seconds they sound for.
    static constexpr size_t kMaxPlayedNotes = 20000;
    static constexpr float kMaxSoundingSeconds = 600.0f;
};

}  // namespace hb
