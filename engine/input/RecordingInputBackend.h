#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hb {

// Passes another back end's input through unchanged and writes down every change of it, frame
// by frame, as input-script events at the frame's start: axes (as the game reads them, smoothed
// where the device smooths), buttons, the keys, and the taps the window reports with AddTap.
// A replay plays the events back with a ScriptedInputBackend.
class RecordingInputBackend : public InputBackend {
public:
    explicit RecordingInputBackend(std::unique_ptr<InputBackend> inner);

    // A tap on the user interface, at screen pixels from the bottom-left corner; it is written
    // down at the start of the next frame, the frame in which the interface handles it.
    void AddTap(float x, float y);
    const InputScript& recorded() const { return recorded_; }

    void BeginFrame(double frameStart) override;
    float Axis(std::string_view name) const override { return inner_->Axis(name); }
    float RawAxis(std::string_view name) const override { return inner_->RawAxis(name); }
    bool Button(std::string_view name) const override { return inner_->Button(name); }
    bool ButtonDown(std::string_view name) const override { return inner_->ButtonDown(name); }
    bool ButtonUp(std::string_view name) const override { return inner_->ButtonUp(name); }
    bool KeyDown(KeyCode key) const override { return inner_->KeyDown(key); }
    bool KeyUp(KeyCode key) const override { return inner_->KeyUp(key); }
    std::vector<ScriptedPointerAction> PointerActions() const override { return inner_->PointerActions(); }
    std::string KeyPressed() const override { return inner_->KeyPressed(); }
    std::string PadButtonPressed() const override { return inner_->PadButtonPressed(); }
    // The recording holds what the device answers, after the player's keys and look.
    void SetControls(const KeyBindings& keys, const KeyBindings& pad, const LookSettings& look) override {
        inner_->SetControls(keys, pad, look);
    }

private:
    void RecordAxes(double time);
    void RecordButtons(double time);
    void RecordKeys(double time);
    void RecordPointers(double time);
    void Add(double time, InputScript::Kind kind, std::string name, float value = 0.0f);

    std::unique_ptr<InputBackend> inner_;
    InputScript recorded_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<ScriptedPointerAction> pendingTaps_;
};

}  // namespace hb
