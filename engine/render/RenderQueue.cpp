#include "engine/render/RenderQueue.h"

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RigRenderer.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string_view>

namespace hb {

namespace {

bool SeeThrough(const DrawItem& item) { return item.color.w < 0.999f || (item.material && item.material->transparent()); }

// Sorts shapes into a queue: culled against a camera's view, or (with no camera) all kept, as
// the light's shadow pass wants them.
class Builder {
public:
    Builder(const Camera& camera, float aspect)
        : camera_(&camera), viewProjection_(RenderQueue::ViewProjection(camera, aspect)),
          eye_(camera.transform().position()) {}
    Builder() = default;

    void Add(DrawItem item, RenderQueue& queue) const {
        if (item.skin) {
            item.center = item.skin->centre;
            item.radius = item.skin->radius;
        } else {
            Vec3 extent = MeshRenderer::HalfExtent(item.mesh);
            item.center = Vec3(item.matrix[3]);
            Vec3 axes(glm::length(Vec3(item.matrix[0])) * extent.x, glm::length(Vec3(item.matrix[1])) * extent.y,
                      glm::length(Vec3(item.matrix[2])) * extent.z);
            item.radius = glm::length(axes);
        }
        if (!camera_) {
            (SeeThrough(item) ? queue.transparent : queue.opaque).push_back(item);
            return;
        }
        if (!RenderQueue::Visible(*camera_, viewProjection_, item.center, item.radius, item.layer)) {
            ++queue.culled;
            return;
        }
        item.distance = glm::length(item.center - eye_);
        (SeeThrough(item) ? queue.transparent : queue.opaque).push_back(item);
    }

private:
    const Camera* camera_ = nullptr;
    Mat4 viewProjection_{1.0f};
    Vec3 eye_{0.0f};
};

bool IsSkin(std::string_view bone) {
    return bone == "Head" || (bone.size() >= 4 && bone.substr(bone.size() - 4) == "Hand");
}

Mat4 Shape(const Transform& bone, const Vec3& center, const Vec3& size, int axis) {
    Mat4 matrix = glm::translate(bone.localToWorldMatrix(), center);
    if (axis == 0) matrix = glm::rotate(matrix, Mathf::kPi * 0.5f, kForward);
    if (axis == 2) matrix = glm::rotate(matrix, Mathf::kPi * 0.5f, kRight);
    return glm::scale(matrix, size);
}

void AddRigColliders(const RigRenderer& rig, const Builder& builder, RenderQueue& queue) {
    for (const Collider* collider : rig.gameObject().GetComponentsInChildren<Collider>()) {
        const GameObject& bone = collider->gameObject();
        if (&bone == &rig.gameObject() || !collider->enabled()) continue;
        DrawItem item;
        item.layer = bone.layer();
        item.material = rig.material.get();
        item.color = IsSkin(bone.name) ? rig.skinColor : rig.color;
        item.seeThroughTint = rig.seeThroughTint;
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            item.mesh = PrimitiveType::Box;
            item.matrix = Shape(bone.transform(), box->center, box->size, 1);
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
            item.mesh = PrimitiveType::Sphere;
            item.matrix = Shape(bone.transform(), sphere->center, Vec3(sphere->radius * 2.0f), 1);
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
            float length = std::max(capsule->height, capsule->radius * 2.0f);
            item.mesh = PrimitiveType::Capsule;
            item.matrix = Shape(bone.transform(), capsule->center,
                                Vec3(capsule->radius * 2.0f, length * 0.5f, capsule->radius * 2.0f), capsule->direction);
        } else {
            continue;
        }
        builder.Add(item, queue);
    }
}

void AddRig(const RigRenderer& rig, const Builder& builder, RenderQueue& queue) {
    std::shared_ptr<const SkinnedPose> body = rig.Pose();
    if (!body) {
        AddRigColliders(rig, builder, queue);
        return;
    }
    DrawItem item;
    item.skin = std::move(body);
    item.layer = rig.gameObject().layer();
    item.material = rig.material.get();
    item.seeThroughTint = rig.seeThroughTint;
    builder.Add(std::move(item), queue);
}

}  // namespace

Mat4 RenderQueue::ViewProjection(const Camera& camera, float aspect) {
    const Transform& view = camera.transform();
    Vec3 position = view.position();
    // The world is left-handed (+X right, +Y up, +Z forward), and so is the view.
    Mat4 lookAt = glm::lookAtLH(position, position + view.forward(), view.up());
    Mat4 projection = glm::perspectiveLH_NO(camera.fieldOfView * Mathf::kDeg2Rad, aspect, camera.nearClipPlane,
                                            camera.farClipPlane);
    return projection * lookAt;
}

bool RenderQueue::Visible(const Camera& camera, const Mat4& viewProjection, const Vec3& center, float radius, int layer) {
    if (!camera.cullingMask.Contains(layer)) return false;
    const Transform& view = camera.transform();
    float limit = camera.layerCullDistances[static_cast<size_t>(std::clamp(layer, 0, 31))];
    if (limit <= 0.0f) limit = camera.farClipPlane;
    Vec3 offset = center - view.position();
    float distance = camera.layerCullSpherical ? glm::length(offset) : glm::dot(offset, view.forward());
    if (distance - radius > limit) return false;
    // The frustum's planes, from the rows of the view-projection matrix.
    Mat4 rows = glm::transpose(viewProjection);
    const Vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                            rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (const Vec4& plane : planes)
        if (glm::dot(Vec3(plane), center) + plane.w < -radius * glm::length(Vec3(plane))) return false;
    return true;
}

namespace {

void AddScene(const Scene& scene, const Builder& builder, RenderQueue& queue) {
    for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        DrawItem item;
        item.mesh = renderer->mesh;
        item.matrix = renderer->ShapeMatrix();
        item.layer = renderer->gameObject().layer();
        item.material = renderer->drawnMaterial();
        item.color = renderer->color;
        builder.Add(item, queue);
    }
    for (const RigRenderer* rig : scene.FindObjectsOfType<RigRenderer>())
        if (rig->enabled()) AddRig(*rig, builder, queue);
}

}  // namespace

std::vector<DrawItem> RenderQueue::ShadowCasters(const Scene& scene) {
    RenderQueue queue;
    AddScene(scene, Builder(), queue);
    std::vector<DrawItem> casters;
    for (const DrawItem& item : queue.opaque)
        if (!item.material || item.material->shader != "Unlit") casters.push_back(item);
    return casters;
}

RenderQueue RenderQueue::Collect(const Scene& scene, const Camera& camera, float aspect) {
    RenderQueue queue;
    AddScene(scene, Builder(camera, aspect), queue);
    // Near to far, so that the depth test spares the software rasteriser most hidden pixels.
    std::stable_sort(queue.opaque.begin(), queue.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::stable_sort(queue.transparent.begin(), queue.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    return queue;
}

}  // namespace hb
