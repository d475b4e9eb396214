/*
 * Finds the drawn shapes without a solid collider that lie near a point, treating each as an
 * oriented box. Near is the way in: it rebuilds the list when the scene's stamp or the target
 * differs, passes over renderers that are gone, off or on unwanted layers, renews the placing of
 * those that moved and copies out the shapes within reach.
 */
#include "controller/LooseShapes.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <utility>

namespace hb {

namespace {

bool HasSolidCollider(const GameObject& object) {
    for (const Collider* collider : object.GetComponents<Collider>())
        if (collider->enabled() && !collider->isTrigger) return true;
    return false;
}

}  // namespace

Vec3 LooseShapes::Shape::Nearest(const Vec3& point) const {
    // The point is taken into the shape's own space, clamped to the box and brought back, so a
    // point inside the box is its own nearest point, at distance 0.
    Vec3 local = Vec3(inverse * Vec4(point, 1.0f));
    return Vec3(placed * Vec4(glm::clamp(local, -halfExtent, halfExtent), 1.0f));
}

bool LooseShapes::Shape::Touches(const Vec3& point, float radius) const {
    // A cheap test first: with the middle 3 away, a bound of 2 and a radius of 0.5, 3 - 2 = 1 is
    // not below 0.5, and the box itself need not be measured.
    if (glm::distance(Vec3(placed[3]), point) - bound >= radius) return false;
    return glm::distance(point, Nearest(point)) < radius;
}

void LooseShapes::Rebuild(const Scene& scene, const Transform& target) {
    entries_.clear();
    for (MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>(true)) {
        const GameObject& object = renderer->gameObject();
        if (object.transform().IsChildOf(target) || HasSolidCollider(object)) continue;
        Entry entry;
        entry.renderer = Ref<MeshRenderer>(renderer);
        entries_.push_back(std::move(entry));
    }
    listed_.Take(scene);
    // Kept only to compare addresses in Near; it is not dereferenced.
    target_ = &target;
}

void LooseShapes::Place(Entry& entry, const MeshRenderer& renderer) {
    const Mat4 placed = renderer.ShapeMatrix();
    const Vec3 half = MeshRenderer::HalfExtent(renderer.mesh);
    // Adding the lengths of the three scaled half axes can overshoot the corner distance but never
    // fall short of it: half axes of 1, 2 and 2 give 5, where the corner of an upright box is 3
    // away.
    float bound = glm::length(Vec3(placed[0]) * half.x) + glm::length(Vec3(placed[1]) * half.y) +
                  glm::length(Vec3(placed[2]) * half.z);
    entry.shape = {placed, glm::inverse(placed), half, bound};
    entry.worldChanges = renderer.transform().worldChanges();
    entry.placed = true;
}

void LooseShapes::Near(const Scene& scene, const Transform& target, LayerMask seen, const Vec3& from, float reach,
                       std::vector<Shape>& found) {
    if (!listed_.Matches(scene) || &target != target_) Rebuild(scene, target);
    found.clear();
    for (Entry& entry : entries_) {
        const MeshRenderer* renderer = entry.renderer.get();
        if (!renderer || !renderer->enabled() || !renderer->gameObject().activeInHierarchy() ||
            !seen.Contains(renderer->gameObject().layer()))
            continue;
        if (!entry.placed || entry.worldChanges != renderer->transform().worldChanges()) Place(entry, *renderer);
        if (glm::distance(Vec3(entry.shape.placed[3]), from) - entry.shape.bound <= reach) found.push_back(entry.shape);
    }
}

}  // namespace hb
