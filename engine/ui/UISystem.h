#pragma once

#include "engine/input/InputBackend.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/time/EngineSystem.h"
#include "engine/ui/UiTree.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hb {

class Selectable;

// A pointer (the mouse or one finger) going down, moving or coming up, in screen pixels from the
// bottom-left corner.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vec2 position{0.0f};
};

// Routes pointer, keyboard and gamepad input to the canvases of one runtime.
//
// Pointer events are queued as they arrive (from the window, or from a test) and handled in the
// frame's interface moment, after the components' late updates. A press goes to the topmost raycast
// target under it that input is not blocked from (canvas groups), and from there to the nearest
// control at or above it; it selects that control, or clears the selection when there is none.
// The control is clicked when the same pointer comes up over it, once, if it is still
// interactable. Drags go to the control pressed. The "Submit" button clicks the selected control,
// and the vertical axis moves the selection to the nearest control above or below.
//
// Scripted taps and clicks (InputScript) arrive through the input layer and are handled first,
// each as a finger going down and up at one point; a click aims at the centre of its control.
class UISystem : public EngineSystem {
public:
    static constexpr SystemKind kKind = SystemKind::UI;
    static constexpr int kMousePointer = -1;
    static constexpr float kMinUiScale = 0.75f;
    static constexpr float kMaxUiScale = 1.5f;

    // The player's UI scale, which the canvases with a minimum size follow (Canvas).
    float uiScale = 1.0f;

    void Send(const PointerEvent& event) { queue_.push_back(event); }
    void UpdateInterface(float deltaSeconds) override;

    // What a press at `point` would reach now: the topmost raycast target, and its control.
    GameObject* RaycastAt(const Vec2& point) const;
    Selectable* ControlAt(const Vec2& point) const;
    // Where the active object at `path` (a scene path, "MainMenu/Home/Play") stands on the screen
    // now: the centre of its rectangle, in screen pixels from the bottom left; none when it is not
    // shown.
    std::optional<Vec2> CenterOf(const std::string& path) const;

private:
    void Handle(const PointerEvent& event);
    void HandleScripted(const ScriptedPointerAction& action);
    void Navigate();
    const UiNode* NodeOf(const GameObject& object) const;
    const UiNode* HitAt(const Vec2& point) const;
    void Refresh() const;

    std::vector<PointerEvent> queue_;
    std::map<int, Ref<Selectable>> pressed_;
    Ref<Selectable> hovered_;
    float previousVertical_ = 0.0f;
    mutable std::vector<UiNode> nodes_;
};

}  // namespace hb
