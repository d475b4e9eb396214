#include "controller/CameraHandler.h"

#include "combat/Weapon.h"
#include "controller/InputHandler.h"
#include "controller/StatesMananger.h"
#include "controller/Statics.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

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

    Vec3 pivotPosition = pivot->localPosition();
    pivot->SetLocalPosition(
        Vec3(side, Mathf::MoveTowards(pivotPosition.y, targetHeight, delta * values->moveSpeed), pivotPosition.z));
    Vec3 cameraPosition = camTrans->localPosition();
    camTrans->SetLocalPosition(Vec3(cameraPosition.x, cameraPosition.y, distance));
    if (cam) cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, fov, Mathf::Clamp01(values->aimSpeed * delta));
}

void CameraHandler::FixedTick(float d) {
    delta = d;
    if (!values || !mTransform || !target) return;
    float rate = PlayerAims() ? values->aimSpeed : values->moveSpeed;
    mTransform->SetPosition(Vector::Lerp(mTransform->position(), target->position(), Mathf::Clamp01(rate * delta)));
}

void CameraHandler::ChangeCameraTarget(Transform* newTarget) { target = newTarget; }

}  // namespace hb
