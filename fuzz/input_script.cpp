// The input-script reader on arbitrary text. Beyond not crashing: a rejected script names its
// file and a line that exists; an accepted one holds only known names, axis values within their
// range and times in order, and written back one event a line it reads as the same events.
#include "engine/input/InputNames.h"
#include "engine/input/InputScript.h"
#include "fuzz/ErrorLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kFile = "fuzz.input";

// A name as one word: quoted when it holds what ends an unquoted word. A quoted word cannot hold
// a quote and an unquoted one cannot hold a space, so one of the two always fits.
std::string Word(const std::string& name) {
    return name.find_first_of(" \t\r#") == std::string::npos ? name : "\"" + name + "\"";
}

std::string Written(const hb::InputScript& script) {
    std::string text;
    for (const hb::InputScript::Event& event : script.events) {
        switch (event.kind) {
            case hb::InputScript::Kind::Axis:
                text += fmt::format("{} axis \"{}\" {}\n", event.time, event.name, event.value);
                break;
            case hb::InputScript::Kind::Press: text += fmt::format("{} press \"{}\"\n", event.time, event.name); break;
            case hb::InputScript::Kind::Release: text += fmt::format("{} release \"{}\"\n", event.time, event.name); break;
            case hb::InputScript::Kind::Key: text += fmt::format("{} key \"{}\"\n", event.time, event.name); break;
            case hb::InputScript::Kind::KeyHold: text += fmt::format("{} keydown \"{}\"\n", event.time, event.name); break;
            case hb::InputScript::Kind::KeyRelease: text += fmt::format("{} keyup \"{}\"\n", event.time, event.name); break;
            case hb::InputScript::Kind::Tap: text += fmt::format("{} tap {} {}\n", event.time, event.x, event.y); break;
            case hb::InputScript::Kind::Click: text += fmt::format("{} click {}\n", event.time, Word(event.name)); break;
        }
    }
    return text;
}

bool Valid(const hb::InputScript& script) {
    double previous = 0.0;
    for (const hb::InputScript::Event& event : script.events) {
        if (!std::isfinite(event.time) || event.time < previous) return false;
        previous = event.time;
        switch (event.kind) {
            case hb::InputScript::Kind::Axis: {
                auto axis = hb::InputNames::FindAxis(event.name);
                if (!axis || !(std::fabs(event.value) <= axis->limit)) return false;
                break;
            }
            case hb::InputScript::Kind::Press:
            case hb::InputScript::Kind::Release:
                if (!hb::InputNames::IsButton(event.name)) return false;
                break;
            case hb::InputScript::Kind::Tap:
                if (!(event.x >= 0.0f && event.y >= 0.0f)) return false;
                break;
            case hb::InputScript::Kind::Click:
                if (event.name.empty()) return false;
                break;
            case hb::InputScript::Kind::Key:
            case hb::InputScript::Kind::KeyHold:
            case hb::InputScript::Kind::KeyRelease:
                break;
        }
    }
    return true;
}

bool SameEvents(const hb::InputScript& a, const hb::InputScript& b) {
    return std::equal(a.events.begin(), a.events.end(), b.events.begin(), b.events.end(), [](const auto& x, const auto& y) {
        return x.time == y.time && x.kind == y.kind && x.name == y.name && x.value == y.value && x.x == y.x && x.y == y.y;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<hb::InputScript> script = hb::InputScript::Parse(text, kFile, error);
    if (!script) {
        if (!NamesALineOf(kFile, error, text)) __builtin_trap();
        return 0;
    }
    if (!Valid(*script)) __builtin_trap();
    std::optional<hb::InputScript> again = hb::InputScript::Parse(Written(*script), kFile, error);
    if (!again || !SameEvents(*script, *again)) __builtin_trap();
    return 0;
}
