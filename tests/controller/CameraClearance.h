#pragma once

#include "controller/CameraHandler.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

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
    if (glm::length(eye - head) >= rig.values->hideWithin || eye.y >= head.y + 0.2f ||
        !rig.cam->cullingMask.Contains(rig.target->gameObject().layer()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the camera is " << glm::length(eye - head) << " m from the head and "
                                         << eye.y - head.y << " m above it";
}

// How far the camera stands from the surface of the followed one's body capsule; 0 inside it.
inline float CameraToBody(const CameraHandler& rig) {
    Vec3 eye = rig.cam->transform().position();
    const auto& body = *rig.target->gameObject().GetComponent<CapsuleCollider>();
    return glm::distance(eye, body.ClosestPoint(eye));
}

inline bool TargetDrawn(const CameraHandler& rig) {
    return rig.cam->cullingMask.Contains(rig.target->gameObject().layer());
}

// Never in a wall nor in the followed body: the sphere that holds the camera's near plane
// touches no solid collider at all, his own included.
inline ::testing::AssertionResult CameraTouchesNothing(const CameraHandler& rig) {
    const Camera& camera = *rig.cam;
    Vec3 eye = camera.transform().position();
    for (Collider* collider : Physics::OverlapSphere(eye, camera.NearPlaneRadius(), LayerMask::Everything(),
                                                     QueryTriggerInteraction::Ignore))
        return ::testing::AssertionFailure() << "the camera at " << eye.x << ", " << eye.y << ", " << eye.z
                                             << " is inside " << collider->gameObject().PathInScene();
    return ::testing::AssertionSuccess();
}

// Nor in a shape that is drawn but has no collider of its own (a sensor's pole, a lamp): the
// sphere that holds the near plane touches none of the shapes the view draws. Each shape counts
// as its box, so a round one counts a little larger than it is.
inline ::testing::AssertionResult CameraInsideNoDrawnShape(const CameraHandler& rig) {
    const Camera& camera = *rig.cam;
    Vec3 eye = camera.transform().position();
    for (const MeshRenderer* shape : rig.target->gameObject().scene()->FindObjectsOfType<MeshRenderer>()) {
        if (!shape->enabled() || !camera.cullingMask.Contains(shape->gameObject().layer())) continue;
        Mat4 placed = shape->ShapeMatrix();
        Vec3 local = Vec3(glm::inverse(placed) * Vec4(eye, 1.0f));
        Vec3 half = MeshRenderer::HalfExtent(shape->mesh);
        Vec3 nearest = Vec3(placed * Vec4(glm::clamp(local, -half, half), 1.0f));
        if (glm::distance(eye, nearest) < camera.NearPlaneRadius())
            return ::testing::AssertionFailure() << "the camera at " << eye.x << ", " << eye.y << ", " << eye.z
                                                 << " is inside the drawn " << shape->gameObject().PathInScene();
    }
    return ::testing::AssertionSuccess();
}

// Near his body (within the values' `hideWithin`) he is left out of the view; a little further
// off he is drawn again.
inline ::testing::AssertionResult TargetHiddenOnlyWhenNear(const CameraHandler& rig) {
    constexpr float kMargin = 0.05f;
    float distance = CameraToBody(rig);
    if (distance < rig.values->hideWithin && TargetDrawn(rig))
        return ::testing::AssertionFailure() << "drawn with the camera " << distance << " m from his body";
    if (distance > rig.values->hideWithin + kMargin && !TargetDrawn(rig))
        return ::testing::AssertionFailure() << "left out with the camera " << distance << " m from his body";
    return ::testing::AssertionSuccess();
}

// The middle of the followed body is in the picture: in front of the near plane and inside the
// screen's edges.
inline ::testing::AssertionResult TargetInView(const CameraHandler& rig) {
    const Camera& camera = *rig.cam;
    const auto& body = *rig.target->gameObject().GetComponent<CapsuleCollider>();
    Vec3 seen = camera.transform().InverseTransformPoint(body.worldShape().center);
    float halfHeight = std::tan(glm::radians(camera.fieldOfView * 0.5f));
    float across = seen.z > 0.0f ? seen.x / (seen.z * halfHeight * camera.aspect()) : 0.0f;
    float up = seen.z > 0.0f ? seen.y / (seen.z * halfHeight) : 0.0f;
    if (seen.z > camera.nearClipPlane && std::abs(across) < 1.0f && std::abs(up) < 1.0f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "his middle is " << seen.z << " m ahead, at " << across << ", " << up
                                         << " of the half screen";
}

}  // namespace hb::test
