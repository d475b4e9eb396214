/*
 * Turns a scene into lists of shapes to draw. Gather walks the enabled mesh renderers and rig
 * renderers and gives each shape a world-space bounding sphere; Collect tests those spheres
 * against a camera and splits the survivors into opaque and see-through lists sorted by distance.
 * ShadowCasters filters a gathered list without a camera, so one Gather can feed both. Items
 * borrow their material by bare pointer, so a list must not outlive the materials it names.
 */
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

// Gives each shape its bounding sphere as it is gathered.
void Add(DrawItem item, std::vector<DrawItem>& shapes) {
    // A skinned item's matrix stays identity and says nothing of where the body is, so the sphere
    // comes with the pose.
    if (item.skin) {
        item.center = item.skin->centre;
        item.radius = item.skin->radius;
    } else {
        Vec3 extent = MeshRenderer::HalfExtent(item.mesh);
        item.center = Vec3(item.matrix[3]);
        // The column lengths are the matrix's scale along each axis, so the radius is the
        // half-diagonal of the shape's box: a Box of side 1 gives sqrt(0.75), about 0.87. Rounder
        // shapes get a looser sphere than they need, which errs towards drawing them.
        Vec3 axes(glm::length(Vec3(item.matrix[0])) * extent.x, glm::length(Vec3(item.matrix[1])) * extent.y,
                  glm::length(Vec3(item.matrix[2])) * extent.z);
        item.radius = glm::length(axes);
    }
    shapes.push_back(std::move(item));
}

bool IsSkin(std::string_view bone) {
    // The length test comes first because size() - 4 would wrap round for a shorter name and make
    // substr throw.
    return bone == "Head" || (bone.size() >= 4 && bone.substr(bone.size() - 4) == "Hand");
}

// The primitives stand along Y, so axis 1 needs no turn, 0 lays the shape along X and 2 along Z.
// The size applies before the turn, so its Y is the shape's length whichever way it ends up lying.
Mat4 Shape(const Transform& bone, const Vec3& center, const Vec3& size, int axis) {
    Mat4 matrix = glm::translate(bone.localToWorldMatrix(), center);
    if (axis == 0) matrix = glm::rotate(matrix, Mathf::kPi * 0.5f, kForward);
    if (axis == 2) matrix = glm::rotate(matrix, Mathf::kPi * 0.5f, kRight);
    return glm::scale(matrix, size);
}

void AddRigColliders(const RigRenderer& rig, std::vector<DrawItem>& shapes) {
    for (const Collider* collider : rig.gameObject().GetComponentsInChildren<Collider>()) {
        const GameObject& bone = collider->gameObject();
        // Colliders on the rig's own object are skipped; only those on objects below it stand for
        // body parts.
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
            // The height includes both round ends, so it cannot be less than the diameter. The
            // primitive is 2 high, hence the half: height 1.8 and radius 0.25 give a size of (0.5,
            // 0.9, 0.5).
            float length = std::max(capsule->height, capsule->radius * 2.0f);
            item.mesh = PrimitiveType::Capsule;
            item.matrix = Shape(bone.transform(), capsule->center,
                                Vec3(capsule->radius * 2.0f, length * 0.5f, capsule->radius * 2.0f), capsule->direction);
        } else {
            continue;
        }
        Add(item, shapes);
    }
}

void AddRig(const RigRenderer& rig, std::vector<DrawItem>& shapes) {
    std::shared_ptr<const SkinnedPose> body = rig.Pose();
    // Without a pose the rig is still drawn, as one primitive for each of its colliders.
    if (!body) {
        AddRigColliders(rig, shapes);
        return;
    }
    DrawItem item;
    item.skin = std::move(body);
    item.layer = rig.gameObject().layer();
    item.material = rig.material.get();
    item.seeThroughTint = rig.seeThroughTint;
    Add(std::move(item), shapes);
}

}  // namespace

Mat4 RenderQueue::ViewProjection(const Camera& camera, float aspect) {
    const Transform& view = camera.transform();
    Vec3 position = view.position();
    // The world is left-handed (+X right, +Y up, +Z forward), and so is the view.
    Mat4 lookAt = glm::lookAtLH(position, position + view.forward(), view.up());
    // The field of view is the vertical one, in degrees, and depth runs from -1 to 1 in clip
    // space; the near plane test in Visible relies on that range.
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
    // With a limit of 50, a shape of radius 3 that is 60 away at 45 degrees to the view is dropped
    // by the spherical measure (57 > 50) but kept by the one along the view (about 39).
    float distance = camera.layerCullSpherical ? glm::length(offset) : glm::dot(offset, view.forward());
    if (distance - radius > limit) return false;
    // The frustum's planes, from the rows of the view-projection matrix.
    Mat4 rows = glm::transpose(viewProjection);
    // A point is in view when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
    // minus another row, positive on the inner side.
    const Vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                            rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    // The planes are not normalised, so the radius is scaled by the normal's length instead. A
    // sphere just off a corner of the frustum may pass, as it is tested against one plane at a
    // time.
    for (const Vec4& plane : planes)
        if (glm::dot(Vec3(plane), center) + plane.w < -radius * glm::length(Vec3(plane))) return false;
    return true;
}

namespace {

void AddScene(const Scene& scene, std::vector<DrawItem>& shapes) {
    for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        DrawItem item;
        item.mesh = renderer->mesh;
        item.matrix = renderer->ShapeMatrix();
        item.layer = renderer->gameObject().layer();
        item.material = renderer->drawnMaterial();
        item.color = renderer->color;
        Add(item, shapes);
    }
    for (const RigRenderer* rig : scene.FindObjectsOfType<RigRenderer>())
        if (rig->enabled()) AddRig(*rig, shapes);
}

}  // namespace

// Either the item's own tint or its material can make it see-through; an alpha of 0.9995 still
// counts as opaque.
bool DrawItem::seeThrough() const { return color.w < 0.999f || (material && material->transparent()); }

// A null material is drawn lit, so it casts a shadow, as does a material with a custom shader
// file.
bool DrawItem::castsShadow() const { return !seeThrough() && (!material || material->shader != "Unlit"); }

std::vector<DrawItem> RenderQueue::Gather(const Scene& scene) {
    std::vector<DrawItem> shapes;
    AddScene(scene, shapes);
    return shapes;
}

std::vector<DrawItem> RenderQueue::ShadowCasters(const Scene& scene) { return ShadowCasters(Gather(scene)); }

// Culling by the view would be wrong here: a shape outside the picture can still throw its shadow
// into it.
std::vector<DrawItem> RenderQueue::ShadowCasters(std::vector<DrawItem> shapes) {
    std::erase_if(shapes, [](const DrawItem& item) { return !item.castsShadow(); });
    return shapes;
}

RenderQueue RenderQueue::Collect(const Scene& scene, const Camera& camera, float aspect) {
    return Collect(Gather(scene), camera, aspect);
}

RenderQueue RenderQueue::Collect(const std::vector<DrawItem>& shapes, const Camera& camera, float aspect) {
    RenderQueue queue;
    Mat4 viewProjection = ViewProjection(camera, aspect);
    Vec3 eye = camera.transform().position();
    // Copied, because the distance belongs to this camera and the gathered list may serve others.
    for (DrawItem item : shapes) {
        if (!Visible(camera, viewProjection, item.center, item.radius, item.layer)) {
            ++queue.culled;
            continue;
        }
        item.distance = glm::length(item.center - eye);
        (item.seeThrough() ? queue.transparent : queue.opaque).push_back(item);
    }
    // Near to far, so that the depth test spares the software rasteriser most hidden pixels.
    std::stable_sort(queue.opaque.begin(), queue.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Far to near, since blending mixes a shape with what is already drawn behind it: distances 4,
    // 9, 6 become 9, 6, 4. Ties keep the order in which they were gathered.
    std::stable_sort(queue.transparent.begin(), queue.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    return queue;
}

}  // namespace hb
