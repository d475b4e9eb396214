#pragma once

#include "controller/CameraHandler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace hb::test {

// Where the rig's camera stands is fit to look from: the sphere that holds its near plane touches
// no solid collider, and the only body it may touch is the followed one's, while the view leaves
// that one's layer out.
inline ::testing::AssertionResult CameraStandsClear(const CameraHandler& rig) {
    const Camera& camera = *rig.cam;
    Vec3 eye = camera.transform().position();
    int ownLayer = rig.target->gameObject().layer();
    for (Collider* collider : Physics::OverlapSphere(eye, camera.NearPlaneRadius(), LayerMask::Everything(),
                                                     QueryTriggerInteraction::Ignore)) {
        const GameObject& object = collider->gameObject();
        if (object.layer() != ownLayer)
            return ::testing::AssertionFailure() << "the camera at " << eye.x << ", " << eye.y << ", " << eye.z
                                                 << " is inside " << object.PathInScene();
        if (camera.cullingMask.Contains(ownLayer))
            return ::testing::AssertionFailure() << "the camera is inside " << object.PathInScene() << ", still drawn";
    }
    return ::testing::AssertionSuccess();
}

// Pulled in close behind a standing target, the camera looks over the head, not into the back of
// it: within 0.45 m of the head (the pivot's standing height over the target) it stands at least
// 0.2 m above it, unless the view leaves the target out.
inline ::testing::AssertionResult CameraLooksPastTheHead(const CameraHandler& rig) {
    Vec3 eye = rig.cam->transform().position();
    Vec3 head = rig.target->position() + Vec3(0.0f, rig.values->normalY, 0.0f);
    if (glm::length(eye - head) >= 0.45f || eye.y >= head.y + 0.2f ||
        !rig.cam->cullingMask.Contains(rig.target->gameObject().layer()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the camera is " << glm::length(eye - head) << " m from the head and "
                                         << eye.y - head.y << " m above it";
}

}  // namespace hb::test
