#include "controller/CameraHandler.h"

#include "combat/IViewComfort.h"
#include "combat/Weapon.h"
#include "controller/InputHandler.h"
#include "controller/StatesMananger.h"
#include "controller/Statics.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/WiringCheck.h"

#include <algorithm>

namespace hb {

namespace {

// The player's field of view over the camera's own: aiming narrows the chosen one in proportion.
float ChosenFieldOfViewScale(float normalFov) {
    const IViewComfort* comfort = CachedInstance<IViewComfort>::Get();
    float chosen = comfort ? comfort->FieldOfView() : 0.0f;
    return chosen > 0.0f && normalFov > 0.0f ? chosen / normalFov : 1.0f;
}

}  // namespace

HB_REGISTER(CameraHandler);

void CameraHandler::Describe(TypeBuilder<CameraHandler>& type) {
    type.Field("values", &CameraHandler::values)
        .Field("clipLayers", &CameraHandler::clipLayers)
        .Field("pivot", &CameraHandler::pivot)
        .Field("camTrans", &CameraHandler::camTrans)
        .Field("leftAim", &CameraHandler::leftAim)
        .Field("lookAngle", &CameraHandler::lookAngle)
        .Field("tiltAngle", &CameraHandler::tiltAngle);
}

// The rest (states, target, mTransform, cam) is filled in by Init.
void CameraHandler::Validate(WiringCheck& check) const {
    if (!values) check.Missing("values");
    if (!pivot) check.Missing("pivot");
    if (!camTrans) check.Missing("camTrans");
}

CameraHandler* CameraHandler::Instance() {
    return CachedInstance<CameraHandler>::Get("There is no camera handler in the scene");
}

void CameraHandler::Init(InputHandler& inp) {
    states = inp.states;
    mTransform = &transform();
    target = states ? &states->transform() : nullptr;
    cam = Camera::main();
}

bool CameraHandler::PlayerAims() const { return states && states->states.isAiming; }
bool CameraHandler::PlayerCrouches() const { return states && states->states.isCrouching; }

// Aiming with no weapon in hand (only the debug aim can do that) keeps the walking view.
float CameraHandler::AimFov() const {
    const auto& held = states->w_manager.curWeapon;
    return held && held->weaponActual ? held->weaponActual->gunFov : values->normalFov;
}

void CameraHandler::HandleRotation() {
    if (!values || !mTransform || !pivot) return;
    // A level starts behind the player, looking the way its spawn point turned it: the quest puts
    // the player in place at scene start, after Init, so the first frame takes the heading.
    if (!facedTarget_ && target) lookAngle = Rotation::EulerAngles(target->rotation()).y;
    facedTarget_ = true;
    const Statics& names = Statics::Instance();
    mouseX = Input::GetAxis(names.horizontalMouse);
    mouseY = Input::GetAxis(names.verticalMouse);
    if (values->turnSmoothing > 0.1f) {
        smoothX = Mathf::SmoothDamp(smoothX, mouseX, smoothXVelocity, values->turnSmoothing, delta);
        smoothY = Mathf::SmoothDamp(smoothY, mouseY, smoothYVelocity, values->turnSmoothing, delta);
    } else {
        smoothX = mouseX;
        smoothY = mouseY;
    }
    float yawRate = values->speed_x;
    float pitchRate = values->speed_y;
    if (PlayerAims()) {
        yawRate /= 3.0f;
        pitchRate /= 3.0f;
    }
    lookAngle += yawRate * smoothX;
    mTransform->SetRotation(Rotation::AngleAxis(lookAngle, kUp));
    tiltAngle = Mathf::Clamp(tiltAngle - pitchRate * smoothY, values->minAngle, values->maxAngle);
    pivot->SetLocalRotation(Rotation::AngleAxis(tiltAngle, kRight));
}

void CameraHandler::HandleMovement() {
    if (!states || !values || !pivot || !camTrans) return;
    float side = values->normalX;
    float targetHeight = values->normalY;
    float distance = values->normalZ;
    float fov = values->normalFov;
    if (PlayerAims()) {
        side = values->aimX;
        distance = values->aimZ;
        fov = AimFov();
    }
    if (PlayerCrouches()) targetHeight = values->crouchingY;
    if (leftAim) side = -side;
    fov *= ChosenFieldOfViewScale(values->normalFov);

    Vec3 pivotPosition = pivot->localPosition();
    pivot->SetLocalPosition(
        Vec3(side, Mathf::MoveTowards(pivotPosition.y, targetHeight, delta * values->moveSpeed), pivotPosition.z));
    Vec3 cameraPosition = camTrans->localPosition();
    camTrans->SetLocalPosition(Vec3(cameraPosition.x, cameraPosition.y, distance));
    if (values->pullIn) PullIn();
    if (cam) cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, fov, Mathf::Clamp01(values->aimSpeed * delta));
}

LayerMask CameraHandler::PullInMask() const {
    LayerMask mask = clipLayers;
    if (target) mask = mask & ~LayerMask::Of({target->gameObject().layer()});
    return mask;
}

// A sphere swept along the line, as the centre ray and four rays a radius off it: the nearest hit,
// less the radius, is as far as the sphere's centre can go.
float CameraHandler::ClearDistance(const Vec3& from, const Vec3& direction, float wanted) const {
    float radius = std::max(values->pullInRadius, 0.0f);
    Vec3 side = glm::normalize(glm::abs(direction.y) > 0.99f ? glm::cross(direction, kRight) : glm::cross(direction, kUp));
    Vec3 lift = glm::cross(side, direction);
    const Vec3 offsets[] = {Vec3(0.0f), side * radius, -side * radius, lift * radius, -lift * radius};
    float reach = wanted + radius;
    for (const Vec3& offset : offsets) {
        RaycastHit hit;
        if (Physics::Raycast(from + offset, direction, hit, reach, PullInMask(), QueryTriggerInteraction::Ignore))
            reach = std::min(reach, hit.distance);
    }
    return std::clamp(reach - radius, 0.0f, wanted);
}

float CameraHandler::FloorLimitedDistance(const Vec3& from, const Vec3& direction, float wanted) const {
    constexpr float kFloorSearch = 50.0f;
    RaycastHit floor;
    if (direction.y >= 0.0f ||
        !Physics::Raycast(from, -kUp, floor, kFloorSearch, PullInMask(), QueryTriggerInteraction::Ignore))
        return wanted;
    float lowest = floor.point.y + values->floorClearance;
    return std::clamp((from.y - lowest) / -direction.y, 0.0f, wanted);
}

// The shoulder offset first: in a narrow room the pivot's side shift may reach into a wall, and
// a cast that starts inside a collider does not see it. Then the camera snaps in to the nearest
// clear distance and eases out again at pullOutSpeed.
void CameraHandler::PullIn() {
    Vec3 pivotLocal = pivot->localPosition();
    if (Transform* rig = pivot->parent(); rig && std::abs(pivotLocal.x) > 1e-4f) {
        Vec3 centre = rig->TransformPoint(Vec3(0.0f, pivotLocal.y, pivotLocal.z));
        Vec3 shift = pivot->position() - centre;
        float side = glm::length(shift);
        if (side > 1e-4f) {
            float clearSide = ClearDistance(centre, shift / side, side);
            if (clearSide < side) pivot->SetLocalPosition(Vec3(pivotLocal.x * clearSide / side, pivotLocal.y, pivotLocal.z));
        }
    }
    Vec3 from = pivot->position();
    Vec3 line = camTrans->position() - from;
    float wanted = glm::length(line);
    if (wanted < 1e-4f) return;
    Vec3 direction = line / wanted;
    float clear = FloorLimitedDistance(from, direction, ClearDistance(from, direction, wanted));
    if (!pulledIn_ || clear < allowedDistance_) allowedDistance_ = clear;
    else allowedDistance_ = Mathf::MoveTowards(allowedDistance_, clear, values->pullOutSpeed * delta);
    pulledIn_ = allowedDistance_ < wanted - 1e-4f;
    if (pulledIn_) camTrans->SetLocalPosition(camTrans->localPosition() * (allowedDistance_ / wanted));
}

void CameraHandler::FixedTick(float d) {
    delta = d;
    if (!values || !mTransform || !target) return;
    float rate = PlayerAims() ? values->aimSpeed : values->moveSpeed;
    mTransform->SetPosition(Vector::Lerp(mTransform->position(), target->position(), Mathf::Clamp01(rate * delta)));
}

void CameraHandler::ChangeCameraTarget(Transform* newTarget) { target = newTarget; }

}  // namespace hb
