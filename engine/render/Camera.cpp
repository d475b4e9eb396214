/*
 * Finds the scene's main camera and does the perspective arithmetic for screen points and the near
 * plane. The view's half height and half width at distance 1 are worked out afresh on each call,
 * so a changed field of view or screen size takes effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <cmath>

namespace hb {

HB_REGISTER(Camera);

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("layerCullSpherical", &Camera::layerCullSpherical)
        .Field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::main() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) return nullptr;
    for (GameObject* object : runtime->scene().FindGameObjectsWithTag(kMainCameraTag)) {
        if (!object->activeInHierarchy()) continue;
        if (Camera* camera = object->GetComponent<Camera>(); camera && camera->enabled()) return camera;
    }
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::NearPlaneRadius() const {
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
    float halfWidth = halfHeight * aspect();
    // A near corner lies at (halfWidth, halfHeight, 1) times the near distance, so this is that
    // vector's length.
    return nearClipPlane * std::sqrt(1.0f + halfHeight * halfHeight + halfWidth * halfWidth);
}

CameraRay Camera::ScreenPointToRay(const Vec3& screenPoint) const {
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
    // Pixels map to -1 at the left edge and 1 at the right: on a screen 1920 wide, pixel 1440
    // gives 0.5.
    float x = (2.0f * screenPoint.x / static_cast<float>(Screen::width()) - 1.0f) * halfHeight * aspect();
    float y = (2.0f * screenPoint.y / static_cast<float>(Screen::height()) - 1.0f) * halfHeight;
    Vec3 local(x * nearClipPlane, y * nearClipPlane, nearClipPlane);
    const Transform& view = transform();
    CameraRay ray;
    // Only position and rotation are applied, so the transform's scale does not enter the ray.
    ray.origin = view.position() + view.rotation() * local;
    ray.direction = Vector::Normalized(view.rotation() * Vec3(x, y, 1.0f));
    return ray;
}

}  // namespace hb
