#pragma once

#include "engine/ui/RectTransform.h"

#include <array>
#include <vector>

namespace hb {

class Canvas;
class GameObject;
class Scene;

// One object of a canvas as it stands this frame: its rectangle on the screen and what its canvas
// groups allow. The rectangle is laid out square to the screen; a turn of the object or of an
// ancestor about the screen axis then takes its points to the screen by `ToScreen`, and for an
// unturned node that changes nothing.
struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    ScreenRect rect;
    float scale = 1.0f;  // pixels per canvas unit
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    float angle = 0.0f;   // radians, anticlockwise on the screen
    Vec2 offset{0.0f};    // where the turned rectangle's origin lands, in pixels

    bool turned() const { return angle != 0.0f || offset != Vec2(0.0f); }
    Vec2 ToScreen(const Vec2& point) const;
    Vec2 FromScreen(const Vec2& point) const;
    // Bottom-left, bottom-right, top-right, top-left, in screen pixels.
    std::array<Vec2, 4> Corners() const;
    Vec2 ScreenCenter() const { return ToScreen(rect.center()); }
    bool Contains(const Vec2& screenPoint) const { return rect.Contains(FromScreen(screenPoint)); }
    // Turns the node and everything below it by `radians` about `pivot` (a point of its own layout).
    void TurnAbout(const Vec2& pivot, float radians);
};

// Lays out every active canvas of a scene, in drawing order: canvases by sorting order (scene
// order among equals), and within each, objects depth-first, parents before children. A canvas
// below another canvas is laid out as part of it.
class UiTree {
public:
    static std::vector<UiNode> Collect(const Scene& scene, int screenWidth, int screenHeight);
};

}  // namespace hb
