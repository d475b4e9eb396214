#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

#include <array>

namespace hb {

template <class T>
class TypeBuilder;

// A ray from a camera: a point and a unit direction.
struct CameraRay {
    Vec3 origin{0.0f};
    Vec3 direction{kForward};
};

// A perspective camera looking along its transform's forward axis (+Z), with +Y up on screen.
// The headless build keeps only what the game reads and writes: the vertical field of view,
// the clip planes, per-layer cull distances and rays through screen points. Drawing is the
// window back end's.
class Camera : public Component {
    HB_TYPE(Camera, Component)

public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    static void Describe(TypeBuilder<Camera>& type);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Per layer, the distance beyond which objects of that layer are not drawn; 0 uses the far
    // plane. Spherical culling measures from the camera's position rather than along its view.
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    // The layers this camera draws; shadows are cast by every layer all the same.
    LayerMask cullingMask = LayerMask::Everything();

    // The first active, enabled camera on an object tagged "MainCamera", searched on every call;
    // none when the scene has none.
    static Camera* main();

    // Screen points are in pixels from the bottom-left corner of the screen (z is ignored); the
    // ray starts on the near plane.
    CameraRay ScreenPointToRay(const Vec3& screenPoint) const;
    float aspect() const;
    // The distance from the eye to the near plane's corners: geometry outside a sphere of this
    // radius about the camera is never cut open by the near plane.
    float NearPlaneRadius() const;
};

}  // namespace hb
