#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hb {

// Plays an InputScript. Axis values are held until the script changes them and are never
// smoothed (Axis equals RawAxis). A press of a button that is already held, or a release of one
// that is not, changes nothing; a press and a release in the same frame read as pressed and
// released in that frame, and not held. A `key` line's key is down for its frame and comes up in
// the next; `keydown` holds a key until its `keyup`.
class ScriptedInputBackend : public InputBackend {
public:
    explicit ScriptedInputBackend(InputScript script = {});

    // Adds events after the script's, for a run steered as it plays. An event a frame that has run
    // would have taken is refused (false, nothing added, `error` says why): played from a file,
    // the script would then not run the same way.
    bool Append(const std::vector<InputScript::Event>& events, std::string& error);

    void BeginFrame(double frameStart) override;
    float Axis(std::string_view name) const override;
    float RawAxis(std::string_view name) const override;
    bool Button(std::string_view name) const override;
    bool ButtonDown(std::string_view name) const override;
    bool ButtonUp(std::string_view name) const override;
    bool KeyDown(KeyCode key) const override;
    bool KeyUp(KeyCode key) const override;
    std::vector<ScriptedPointerAction> PointerActions() const override { return pointerActions_; }

private:
    void Apply(const InputScript::Event& event);
    void ApplyKeyOrPointer(const InputScript::Event& event);

    InputScript script_;
    size_t next_ = 0;
    double lastFrameStart_ = -1.0;  // the start of the last frame the script was played into
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> pressed_;
    std::set<std::string, std::less<>> released_;
    std::set<KeyCode> keys_;
    std::set<KeyCode> keysHeld_;
    std::set<KeyCode> keysUp_;
    std::set<KeyCode> tappedLastFrame_;
    std::vector<ScriptedPointerAction> pointerActions_;
};

}  // namespace hb
