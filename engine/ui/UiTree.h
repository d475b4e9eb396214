#pragma once

#include "engine/ui/RectTransform.h"

#include <vector>

namespace hb {

class Canvas;
class GameObject;
class Scene;

// One object of a canvas as it stands this frame: its rectangle on the screen and what its canvas
// groups allow.
struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    ScreenRect rect;
    float scale = 1.0f;  // pixels per canvas unit
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Lays out every active canvas of a scene, in drawing order: canvases by sorting order (scene
// order among equals), and within each, objects depth-first, parents before children. A canvas
// below another canvas is laid out as part of it.
class UiTree {
public:
    static std::vector<UiNode> Collect(const Scene& scene, int screenWidth, int screenHeight);
};

}  // namespace hb
