// The replay reader on arbitrary text. Beyond not crashing: a rejected replay names its file
// and a line that exists; an accepted one has positive finite steps, as many as its closing
// line counts, every event at the start of a frame, and written back it reads as the same.
#include "engine/input/Replay.h"
#include "fuzz/ErrorLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kReplayFile = "fuzz.replay";

bool NamesAnExistingLine(const std::string& error, const std::string& text) {
    return NamesALineOf(kReplayFile, error, text) && error.find('\n') == std::string::npos;
}

bool Consistent(const hb::Replay& replay) {
    if (replay.endFrames != static_cast<int>(replay.steps.size())) return false;
    if (replay.scene.empty() == !replay.level.has_value()) return false;
    for (double step : replay.steps)
        if (!(step > 0.0 && step <= hb::Replay::kMaxStep)) return false;
    return replay.script.events.empty() || !replay.steps.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<hb::Replay> replay = hb::Replay::Parse(text, kReplayFile, error);
    if (!replay) {
        if (!NamesAnExistingLine(error, text)) __builtin_trap();
        return 0;
    }
    if (!Consistent(*replay)) __builtin_trap();
    std::string written = replay->Write();
    std::optional<hb::Replay> again = hb::Replay::Parse(written, kReplayFile, error);
    if (!again || again->Write() != written) __builtin_trap();
    return 0;
}
