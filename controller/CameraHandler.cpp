#include "controller/CameraHandler.h"

#include "combat/IViewComfort.h"
#include "combat/Weapon.h"
#include "controller/InputHandler.h"
#include "controller/StatesMananger.h"
#include "controller/Statics.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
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
    float height = pivotPosition.y - (riseApplied_ ? rise_ : 0.0f);
    riseApplied_ = false;
    pivot->SetLocalPosition(
        Vec3(side, Mathf::MoveTowards(height, targetHeight, delta * values->moveSpeed), pivotPosition.z));
    Vec3 cameraPosition = camTrans->localPosition();
    camTrans->SetLocalPosition(Vec3(cameraPosition.x, cameraPosition.y, distance));
    offsetsPlaced_ = true;
    if (cam) cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, fov, Mathf::Clamp01(values->aimSpeed * delta));
}

// Walls are met after the animation has moved this frame's doors and bodies, and only on frames
// whose offsets HandleMovement placed: the pull-in shortens those.
void CameraHandler::LateUpdate() {
    if (!offsetsPlaced_) return;
    offsetsPlaced_ = false;
    if (values->pullIn) {
        PullIn();
    } else {
        rise_ = 0.0f;
        ShowTarget(true);
    }
}

LayerMask CameraHandler::PullInMask() const {
    LayerMask mask = clipLayers;
    if (target) mask = mask & ~LayerMask::Of({target->gameObject().layer()});
    return mask;
}

float CameraHandler::ClearRadius() const {
    float radius = std::max(values->pullInRadius, 0.0f);
    return cam ? std::max(radius, cam->NearPlaneRadius()) : radius;
}

bool CameraHandler::Blocked(const Vec3& point, float radius) const {
    return Physics::CheckSphere(point, radius, PullInMask(), QueryTriggerInteraction::Ignore);
}

// A sphere half as large again as the camera's, tested every half of its radius: then the
// camera's own sphere is free anywhere short of the distance found, not only where it was tested,
// however thin the wall or sharp the corner. The first touch is narrowed down to 1/128 of a step.
float CameraHandler::ClearDistance(const Vec3& from, const Vec3& direction, float wanted, float radius) const {
    const float sweep = std::max(radius, 0.01f) * 1.5f;
    if (Blocked(from, sweep)) return 0.0f;
    const float step = sweep * 0.5f;
    float clear = 0.0f;
    while (clear < wanted) {
        float next = std::min(clear + step, wanted);
        if (Blocked(from + direction * next, sweep)) {
            for (int halving = 0; halving < 7; ++halving) {
                float middle = 0.5f * (clear + next);
                (Blocked(from + direction * middle, sweep) ? next : clear) = middle;
            }
            return clear;
        }
        clear = next;
    }
    return wanted;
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

// In a narrow room the pivot's side shift may reach into a wall, and the line to the camera
// would start inside it: the shift is shortened to what is clear of the target's middle.
void CameraHandler::ShortenSideOffset(float radius) {
    Vec3 pivotLocal = pivot->localPosition();
    Transform* rig = pivot->parent();
    if (!rig || std::abs(pivotLocal.x) <= 1e-4f) return;
    Vec3 centre = rig->TransformPoint(Vec3(0.0f, pivotLocal.y, pivotLocal.z));
    Vec3 shift = pivot->position() - centre;
    float side = glm::length(shift);
    if (side <= 1e-4f) return;
    float clearSide = ClearDistance(centre, shift / side, side, radius);
    if (clearSide < side) pivot->SetLocalPosition(Vec3(pivotLocal.x * clearSide / side, pivotLocal.y, pivotLocal.z));
}

// Up at once, as the camera comes in; down eased, as it goes out. The rig turns about the
// vertical only, so the pivot's local up is the world's.
void CameraHandler::RiseOverTheShoulder(float levelDistance, float radius) {
    float wanted = values->riseBelow > 0.0f ? values->riseHeight * Mathf::Clamp01(1.0f - levelDistance / values->riseBelow)
                                            : 0.0f;
    float headroom = ClearDistance(pivot->position(), kUp, std::max(values->riseHeight, 0.0f), radius);
    float eased = wanted > rise_ ? wanted : Mathf::MoveTowards(rise_, wanted, values->pullOutSpeed * delta);
    rise_ = std::min(eased, headroom);
    pivot->SetLocalPosition(pivot->localPosition() + Vec3(0.0f, rise_, 0.0f));
    riseApplied_ = true;
}

// The shoulder offset first, then the rise, then the camera snaps in to the nearest clear
// distance and eases out again at pullOutSpeed.
void CameraHandler::PullIn() {
    float radius = ClearRadius();
    ShortenSideOffset(radius);
    Vec3 line = camTrans->position() - pivot->position();
    float wanted = glm::length(line);
    if (wanted >= 1e-4f) {
        Vec3 direction = line / wanted;
        RiseOverTheShoulder(ClearDistance(pivot->position(), direction, wanted, radius), radius);
        Vec3 from = pivot->position();
        float clear = FloorLimitedDistance(from, direction, ClearDistance(from, direction, wanted, radius));
        if (!pulledIn_ || clear < allowedDistance_) allowedDistance_ = clear;
        else allowedDistance_ = Mathf::MoveTowards(allowedDistance_, clear, values->pullOutSpeed * delta);
        pulledIn_ = allowedDistance_ < wanted - 1e-4f;
        if (pulledIn_) camTrans->SetLocalPosition(camTrans->localPosition() * (allowedDistance_ / wanted));
    }
    ShowTarget(!CameraInsideTarget(radius) && !CameraAtTheHead());
}

namespace {

// The segment that a capsule's hemispheres are centred on, in world space: its middle, its unit
// axis (upwards for a standing body) and half its length.
struct CapsuleSegment {
    Vec3 middle;
    Vec3 axis;
    float half;
};

CapsuleSegment SegmentOf(const CapsuleCollider& body, const Transform& owner) {
    Vec3 localAxis(0.0f);
    localAxis[std::clamp(body.direction, 0, 2)] = 1.0f;
    return {owner.TransformPoint(body.center), glm::normalize(owner.TransformDirection(localAxis)),
            std::max(body.height * 0.5f - body.radius, 0.0f)};
}

}  // namespace

// Closer to the head than this, and not well above it, his face or the back of his head would
// fill the view (the camera lags behind when he turns round in a narrow room). The head is the
// top of his body's capsule, standing or crouched.
bool CameraHandler::CameraAtTheHead() const {
    constexpr float kHeadClearance = 0.45f;
    constexpr float kOverTheHead = 0.2f;
    const auto* body = target ? target->gameObject().GetComponent<CapsuleCollider>() : nullptr;
    if (!body) return false;
    CapsuleSegment segment = SegmentOf(*body, *target);
    Vec3 head = segment.middle + segment.axis * segment.half;
    Vec3 eye = camTrans->position();
    return glm::length(eye - head) < kHeadClearance && eye.y < head.y + kOverTheHead;
}

bool CameraHandler::CameraInsideTarget(float radius) const {
    const auto* body = target ? target->gameObject().GetComponent<CapsuleCollider>() : nullptr;
    if (!body) return false;
    CapsuleSegment segment = SegmentOf(*body, *target);
    Vec3 camera = camTrans->position();
    Vec3 nearest = segment.middle + segment.axis * std::clamp(glm::dot(camera - segment.middle, segment.axis),
                                                              -segment.half, segment.half);
    return glm::length(camera - nearest) < body->radius + radius;
}

void CameraHandler::ShowTarget(bool shown) {
    if (!cam) return;
    if (shown && hiddenLayer_ >= 0) {
        cam->cullingMask = cam->cullingMask | LayerMask::Of({hiddenLayer_});
        hiddenLayer_ = -1;
    } else if (!shown && hiddenLayer_ < 0 && target) {
        hiddenLayer_ = target->gameObject().layer();
        cam->cullingMask = cam->cullingMask & ~LayerMask::Of({hiddenLayer_});
    }
}

void CameraHandler::FixedTick(float d) {
    delta = d;
    if (!values || !mTransform || !target) return;
    float rate = PlayerAims() ? values->aimSpeed : values->moveSpeed;
    mTransform->SetPosition(Vector::Lerp(mTransform->position(), target->position(), Mathf::Clamp01(rate * delta)));
}

void CameraHandler::ChangeCameraTarget(Transform* newTarget) {
    ShowTarget(true);
    target = newTarget;
}

}  // namespace hb
