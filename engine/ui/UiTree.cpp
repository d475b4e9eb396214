#include "engine/ui/UiTree.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace hb {

namespace {

// The object's own transform moves and scales its rectangle further, which is what animations and
// sliding lists drive: the local position moves the pivot by (x, y) canvas units, the local scale
// grows or shrinks the rectangle about its pivot, and everything below it with the smaller of the
// two factors (so text never overflows a squeezed box).
void ApplyTransform(const Transform& transform, const RectTransform& rect, UiNode& node) {
    Vec3 position = transform.localPosition();
    Vec2 scale = glm::max(Vec2(transform.localScale()), Vec2(0.0f));
    Vec2 pivotPoint = node.rect.min + node.rect.size * rect.pivot + Vec2(position) * node.scale;
    node.rect.size *= scale;
    node.rect.min = pivotPoint - node.rect.size * rect.pivot;
    node.scale *= std::min(scale.x, scale.y);
}

void Visit(GameObject& object, const UiNode& parent, bool isCanvas, std::vector<UiNode>& out) {
    if (!object.activeInHierarchy()) return;
    UiNode node = parent;
    node.object = &object;
    if (const RectTransform* rect = object.GetComponent<RectTransform>(); rect && rect->enabled() && !isCanvas) {
        node.rect = parent.rect.Place(*rect, node.scale);
        ApplyTransform(object.transform(), *rect, node);
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        if (group->ignoreParentGroups) {
            node.alpha = group->alpha;
            node.interactable = group->interactable;
            node.blocksRaycasts = group->blocksRaycasts;
        } else {
            node.alpha *= group->alpha;
            node.interactable = node.interactable && group->interactable;
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
        }
    }
    out.push_back(node);
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), node, false, out);
}

bool HasCanvasAbove(const GameObject& object) {
    for (const Transform* at = object.transform().parent(); at; at = at->parent())
        if (at->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

std::vector<UiNode> UiTree::Collect(const Scene& scene, int screenWidth, int screenHeight) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
        if (canvas->enabled() && !HasCanvasAbove(canvas->gameObject())) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<UiNode> nodes;
    for (Canvas* canvas : canvases) {
        UiNode root;
        root.canvas = canvas;
        root.scale = canvas->ScaleFactor(screenWidth, screenHeight);
        root.rect = ScreenRect{Vec2(0.0f), Vec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight))};
        // The canvas object itself always covers the screen.
        Visit(canvas->gameObject(), root, true, nodes);
    }
    return nodes;
}

}  // namespace hb
