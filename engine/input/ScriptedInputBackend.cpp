/*
 * Turns timed script events into the input state of one frame at a time. BeginFrame drops the
 * previous frame's edges and pointer actions, then applies the events that have come due, and the
 * queries only read the resulting sets until the next call. The script must be in time order and
 * frame starts must not go back, because next_ moves forward only. Append extends the same list
 * under those rules while the script plays.
 */
#include "engine/input/ScriptedInputBackend.h"

#include <fmt/format.h>

namespace hb {

namespace {
// Frame start times are sums of frame durations; an event written at 1.0 s must not slip to the
// next frame because 60 sixtieths add up to 0.9999999.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name == "E") return KeyCode::E;
    if (name == "R") return KeyCode::R;
    if (name == "Escape") return KeyCode::Escape;
    return std::nullopt;
}

ScriptedInputBackend::ScriptedInputBackend(InputScript script) : script_(std::move(script)) {}

// The whole batch is checked before the insert, so one refused event leaves the script as it was.
// Adding at the end also keeps next_ valid.
bool ScriptedInputBackend::Append(const std::vector<InputScript::Event>& events, std::string& error) {
    double earliest = script_.events.empty() ? -1.0 : script_.events.back().time;
    for (const InputScript::Event& event : events) {
        // The tolerance matches BeginFrame's: after a frame at 1.0 s, an event at 1.0000005 s is
        // refused because that frame would have taken it.
        if (event.time <= lastFrameStart_ + kTimeTolerance) {
            error = fmt::format("an event at {} s comes after the frame that started at {} s", event.time, lastFrameStart_);
            return false;
        }
        if (event.time < earliest) {
            error = fmt::format("an event at {} s comes before the script's event at {} s", event.time, earliest);
            return false;
        }
        earliest = event.time;
    }
    script_.events.insert(script_.events.end(), events.begin(), events.end());
    return true;
}

void ScriptedInputBackend::BeginFrame(double frameStart) {
    lastFrameStart_ = frameStart;
    pressed_.clear();
    released_.clear();
    // Last frame's taps become this frame's key-ups before any event is applied, since Apply fills
    // tappedLastFrame_ again and a key release adds to keysUp_. The clear below is needed because
    // a moved-from set has no specified contents.
    keysUp_ = std::move(tappedLastFrame_);
    tappedLastFrame_.clear();
    keys_.clear();
    pointerActions_.clear();
    // Events that fell between two frame starts are all applied in the later frame, in script
    // order.
    while (next_ < script_.events.size() && script_.events[next_].time <= frameStart + kTimeTolerance)
        Apply(script_.events[next_++]);
}

void ScriptedInputBackend::Apply(const InputScript::Event& event) {
    switch (event.kind) {
        case InputScript::Kind::Axis:
            axes_.insert_or_assign(event.name, event.value);
            break;
        case InputScript::Kind::Press:
            // Insert reports true only for a button that was up, so a repeated press makes no
            // second edge.
            if (held_.insert(event.name).second) pressed_.insert(event.name);
            break;
        case InputScript::Kind::Release:
            if (held_.erase(event.name) > 0) released_.insert(event.name);
            break;
        case InputScript::Kind::Key:
            if (auto key = KeyCodeFromName(event.name)) {
                keys_.insert(*key);
                // A tap of a key that is already held reads as down again but plans no key-up, as
                // the key stays held until its release event.
                if (!keysHeld_.count(*key)) tappedLastFrame_.insert(*key);
            }
            break;
        default:
            ApplyKeyOrPointer(event);
            break;
    }
}

void ScriptedInputBackend::ApplyKeyOrPointer(const InputScript::Event& event) {
    switch (event.kind) {
        case InputScript::Kind::KeyHold:
            if (auto key = KeyCodeFromName(event.name); key && keysHeld_.insert(*key).second) keys_.insert(*key);
            break;
        case InputScript::Kind::KeyRelease:
            // A name that KeyCodeFromName does not know, or a key that is not held, leaves the
            // sets alone.
            if (auto key = KeyCodeFromName(event.name); key && keysHeld_.erase(*key) > 0) keysUp_.insert(*key);
            break;
        case InputScript::Kind::Tap:
            pointerActions_.push_back({ScriptedPointerAction::Kind::Tap, Vec2(event.x, event.y), {}, event.line});
            break;
        case InputScript::Kind::Click:
            pointerActions_.push_back({ScriptedPointerAction::Kind::Click, Vec2(0.0f), event.name, event.line});
            break;
        default:
            break;
    }
}

float ScriptedInputBackend::Axis(std::string_view name) const { return RawAxis(name); }

float ScriptedInputBackend::RawAxis(std::string_view name) const {
    // An axis the script has not set yet reads as 0.
    auto found = axes_.find(name);
    return found == axes_.end() ? 0.0f : found->second;
}

bool ScriptedInputBackend::Button(std::string_view name) const { return held_.find(name) != held_.end(); }
bool ScriptedInputBackend::ButtonDown(std::string_view name) const { return pressed_.find(name) != pressed_.end(); }
bool ScriptedInputBackend::ButtonUp(std::string_view name) const { return released_.find(name) != released_.end(); }
bool ScriptedInputBackend::KeyDown(KeyCode key) const { return keys_.count(key) > 0; }
bool ScriptedInputBackend::KeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }

}  // namespace hb
