/*
 * Turns the state of a wrapped back end into a list of timed events, one frame at a time.
 * BeginFrame first moves the inner back end on, then compares or queries its axes, buttons, keys
 * and pointer actions and appends what it finds, stamped with the frame's start. Taps reported
 * between frames wait in pendingTaps_ until then.
 */
#include "engine/input/RecordingInputBackend.h"

#include "engine/input/InputNames.h"

#include <array>

namespace hb {

namespace {
constexpr std::array<std::pair<KeyCode, const char*>, 3> kKeyNames{
    {{KeyCode::E, "E"}, {KeyCode::R, "R"}, {KeyCode::Escape, "Escape"}}};
}  // namespace

RecordingInputBackend::RecordingInputBackend(std::unique_ptr<InputBackend> inner) : inner_(std::move(inner)) {}

void RecordingInputBackend::AddTap(float x, float y) {
    pendingTaps_.push_back({ScriptedPointerAction::Kind::Tap, Vec2(x, y), {}, 0});
}

void RecordingInputBackend::BeginFrame(double frameStart) {
    // The inner back end must move first: the four recorders below read its state for this frame,
    // and would otherwise write down the last one's.
    inner_->BeginFrame(frameStart);
    RecordAxes(frameStart);
    RecordButtons(frameStart);
    RecordKeys(frameStart);
    RecordPointers(frameStart);
}

void RecordingInputBackend::Add(double time, InputScript::Kind kind, std::string name, float value) {
    InputScript::Event event;
    event.time = time;
    event.kind = kind;
    event.name = std::move(name);
    event.value = value;
    recorded_.events.push_back(std::move(event));
}

void RecordingInputBackend::RecordAxes(double time) {
    for (const InputNames::Axis& axis : InputNames::Axes()) {
        float value = inner_->Axis(axis.name);
        auto known = axes_.find(axis.name);
        // An axis not seen before counts as 0, the resting value, so one that never moves leaves
        // no events. Readings of 0, 1, 1, 0 over four frames give two events: 1 in the second and
        // 0 in the fourth.
        float previous = known == axes_.end() ? 0.0f : known->second;
        if (value == previous) continue;
        axes_.insert_or_assign(std::string(axis.name), value);
        Add(time, InputScript::Kind::Axis, std::string(axis.name), value);
    }
}

// A press and a release in one frame are written in the order that gives the same reading:
// a button pressed and let go within the frame is not held afterwards, one let go and pressed
// again is.
void RecordingInputBackend::RecordButtons(double time) {
    for (std::string_view button : InputNames::Buttons()) {
        bool down = inner_->ButtonDown(button);
        bool up = inner_->ButtonUp(button);
        bool held = inner_->Button(button);
        if (held) {
            if (up) Add(time, InputScript::Kind::Release, std::string(button));
            if (down) Add(time, InputScript::Kind::Press, std::string(button));
        } else {
            if (down) Add(time, InputScript::Kind::Press, std::string(button));
            if (up) Add(time, InputScript::Kind::Release, std::string(button));
        }
    }
}

void RecordingInputBackend::RecordKeys(double time) {
    // Keys are written as a hold and a release rather than as one-frame presses, so a replay keeps
    // how long each was down.
    for (const auto& [key, name] : kKeyNames) {
        if (inner_->KeyDown(key)) Add(time, InputScript::Kind::KeyHold, name);
        if (inner_->KeyUp(key)) Add(time, InputScript::Kind::KeyRelease, name);
    }
}

void RecordingInputBackend::RecordPointers(double time) {
    std::vector<ScriptedPointerAction> actions = inner_->PointerActions();
    // The inner back end's own actions come before the reported taps, and all of them get this
    // frame's start time.
    actions.insert(actions.end(), pendingTaps_.begin(), pendingTaps_.end());
    // Without this, each tap would be written again in every later frame.
    pendingTaps_.clear();
    for (const ScriptedPointerAction& action : actions) {
        InputScript::Event event;
        event.time = time;
        // A click keeps its control path and no point; anything else is written as a tap at its
        // position.
        if (action.kind == ScriptedPointerAction::Kind::Click) {
            event.kind = InputScript::Kind::Click;
            event.name = action.control;
        } else {
            event.kind = InputScript::Kind::Tap;
            event.x = action.position.x;
            event.y = action.position.y;
        }
        recorded_.events.push_back(std::move(event));
    }
}

}  // namespace hb
