#include "engine/ui/UiTree.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

Vec2 Rotate(const Vec2& point, float radians) {
    if (radians == 0.0f) return point;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {c * point.x - s * point.y, s * point.x + c * point.y};
}

// The part of a rotation that turns about the screen axis (its twist about z). A tilt about x or
// y has nothing to show on a flat screen and is left out.
float ScreenTurn(const Quat& rotation) {
    if (rotation.z == 0.0f) return 0.0f;
    return 2.0f * std::atan2(rotation.z, rotation.w);
}

// The object's own transform moves, scales and turns its rectangle further, which is what
// animations, sliding lists and shakes drive: the local position moves the pivot by (x, y) canvas
// units, the local scale grows or shrinks the rectangle about its pivot, and everything below it
// with the smaller of the two factors (so text never overflows a squeezed box); the rotation turns
// the rectangle and everything below it about the pivot.
void ApplyTransform(const Transform& transform, const RectTransform& rect, UiNode& node) {
    Vec3 position = transform.localPosition();
    Vec2 scale = glm::max(Vec2(transform.localScale()), Vec2(0.0f));
    Vec2 pivotPoint = node.rect.min + node.rect.size * rect.pivot + Vec2(position) * node.scale;
    node.rect.size *= scale;
    node.rect.min = pivotPoint - node.rect.size * rect.pivot;
    node.scale *= std::min(scale.x, scale.y);
    node.TurnAbout(pivotPoint, ScreenTurn(transform.localRotation()));
}

void Visit(GameObject& object, const UiNode& parent, bool isCanvas, std::vector<UiNode>& out) {
    if (!object.activeInHierarchy()) return;
    UiNode node = parent;
    node.object = &object;
    if (const RectTransform* rect = object.GetComponent<RectTransform>(); rect && rect->enabled() && !isCanvas) {
        node.rect = parent.rect.Place(*rect, node.scale);
        ApplyTransform(object.transform(), *rect, node);
    } else if (isCanvas) {
        // The canvas keeps covering the screen, but a turn of its object turns all it holds.
        node.TurnAbout(node.rect.center(), ScreenTurn(object.transform().localRotation()));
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

Vec2 UiNode::ToScreen(const Vec2& point) const { return Rotate(point, angle) + offset; }

Vec2 UiNode::FromScreen(const Vec2& point) const { return Rotate(point - offset, -angle); }

std::array<Vec2, 4> UiNode::Corners() const {
    return {ToScreen(rect.min), ToScreen({rect.max().x, rect.min.y}), ToScreen(rect.max()), ToScreen({rect.min.x, rect.max().y})};
}

void UiNode::TurnAbout(const Vec2& pivot, float radians) {
    if (radians == 0.0f) return;
    offset = ToScreen(pivot - Rotate(pivot, radians));
    angle += radians;
}

std::vector<UiNode> UiTree::Collect(const Scene& scene, int screenWidth, int screenHeight) {
    std::vector<Canvas*> canvases;
    // A nested canvas is reached by the walk from the one above; starting from it as well would
    // list its objects twice.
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
