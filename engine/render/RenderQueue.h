#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"

#include <memory>

#include <vector>

namespace hb {

class Camera;
class Material;
class Scene;

// One shape to draw this frame: a primitive `mesh` placed by `matrix`, or a character's skinned body.
struct DrawItem {
    PrimitiveType mesh = PrimitiveType::Box;
    std::shared_ptr<const SkinnedPose> skin;
    Mat4 matrix{1.0f};
    Vec3 center{0.0f};  // bounding sphere, world space
    float radius = 0.0f;
    int layer = 0;
    const Material* material = nullptr;  // null: plain lit white
    Vec4 color{1.0f};
    float distance = 0.0f;  // from the camera
    // The silhouette shown where the shape is hidden behind others while the global shader value
    // "SeeThroughVal" is above 0; alpha 0 never shows through.
    Vec4 seeThroughTint{0.0f};

    bool seeThrough() const;
    bool castsShadow() const;
};

// What a camera sees of a scene, ready to draw: mesh renderers and the bodies of rig renderers
// that survive culling, opaque ones near to far and see-through ones far to near.
//
// A shape is left out when its layer is not in the camera's culling mask, when its bounding
// sphere lies outside the view, or beyond its layer's cull distance (the camera's far plane when
// that is 0), measured from the camera's position with spherical culling, or along its view
// direction otherwise.
struct RenderQueue {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    int culled = 0;

    static RenderQueue Collect(const Scene& scene, const Camera& camera, float aspect);
    // What the camera sees of `shapes` (from Gather).
    static RenderQueue Collect(const std::vector<DrawItem>& shapes, const Camera& camera, float aspect);
    // Every enabled shape of the scene with its bounding sphere, unculled and unsorted.
    static std::vector<DrawItem> Gather(const Scene& scene);
    // Every opaque, lit shape of the scene, unculled: what casts the sun's shadows.
    static std::vector<DrawItem> ShadowCasters(const Scene& scene);
    // The opaque, lit ones of `shapes` (from Gather).
    static std::vector<DrawItem> ShadowCasters(std::vector<DrawItem> shapes);
    static Mat4 ViewProjection(const Camera& camera, float aspect);
    static bool Visible(const Camera& camera, const Mat4& viewProjection, const Vec3& center, float radius, int layer);
};

}  // namespace hb
