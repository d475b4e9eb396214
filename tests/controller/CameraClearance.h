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

}  // namespace hb::test
