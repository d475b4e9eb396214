#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class Graphic;
struct ScreenRect;
template <class T>
class TypeBuilder;

// A control the pointer can press and the event system can select. While it is drawn, its
// target graphic (the graphic on its own object unless set) is tinted by its state: normal,
// highlighted (pointer over it or selected), pressed, or disabled when it is not interactable.
class Selectable : public Component {
    HB_TYPE(Selectable, Component)

public:
    static void Describe(TypeBuilder<Selectable>& type);

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Vec4 normalColor{1.0f};
    Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void SetInteractable(bool value) { interactable = value; }
    // Interactable itself, and allowed by every canvas group above it.
    bool IsInteractable() const;
    Graphic* graphic() const;
    Vec4 CurrentTint() const;

    // From the user-interface system: the pointer went down on it, moved while down, came up
    // over it (a click), or entered and left it.
    virtual void OnPointerDown(const Vec2& /*point*/, const ScreenRect& /*rect*/) {}
    virtual void OnPointerDrag(const Vec2& /*point*/, const ScreenRect& /*rect*/) {}
    virtual void OnPointerClick() {}
    virtual void OnSubmit() { OnPointerClick(); }

    bool pressed = false;
    bool hovered = false;
    bool selected = false;
};

}  // namespace hb
