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
#include "engine/scene/Scene.h"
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

// The angle, in degrees, by which `angle` lies beyond +-`limit`; 0 within.
float Beyond(float angle, float limit) {
    return angle > limit ? angle - limit : angle < -limit ? angle + limit : 0.0f;
}

// The half angle, in degrees, that keeps a point inside `share` of the way from the middle of the
// view to its edge, for a view `halfTangent` wide on that side.
float KeptWithin(float share, float halfTangent) { return std::atan(share * halfTangent) * Mathf::kRad2Deg; }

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
    // Without a player the target is empty, and FixedTick then leaves the rig where it stands.
    target = states ? &states->transform() : nullptr;
    cam = Camera::main();
}

bool CameraHandler::PlayerAims() const { return states && states->states.isAiming; }
bool CameraHandler::PlayerCrouches() const { return states && states->states.isCrouching; }

// Aiming with no weapon in hand (only the debug aim can do that) keeps the walking view.
float CameraHandler::AimFov() const {
    // Reads `states` and `values` unchecked; HandleMovement has tested both before it calls this.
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
        camTrans->SetLocalRotation(kIdentity);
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
    return Physics::CheckSphere(point, radius, PullInMask(), QueryTriggerInteraction::Ignore) ||
           TouchesLooseShape(point, radius);
}

void CameraHandler::GatherLooseShapes(float reach, float startClearance) {
    nearLooseShapes_.clear();
    const Scene* scene = target ? target->gameObject().scene() : nullptr;
    if (!scene || !cam) return;
    Vec3 from = pivot->position();
    Vec3 sideBase = SideOffsetBase();
    looseShapes_.Near(*scene, *target, PullInMask() & cam->cullingMask, from, reach, nearLooseShapes_);
    // Where the target has walked into one, the camera cannot come clear of it anyway.
    std::erase_if(nearLooseShapes_, [&](const LooseShapes::Shape& shape) {
        return shape.Touches(from, startClearance) || shape.Touches(sideBase, startClearance);
    });
}

bool CameraHandler::TouchesLooseShape(const Vec3& point, float radius) const {
    return std::any_of(nearLooseShapes_.begin(), nearLooseShapes_.end(), [&](const LooseShapes::Shape& shape) {
        return shape.Touches(point, radius);
    });
}

float CameraHandler::SweepRadius(float radius) { return std::max(radius, 0.01f) * 1.5f; }

// A sphere half as large again as the camera's, tested every half of its radius: then the
// camera's own sphere is free anywhere short of the distance found, not only where it was tested,
// however thin the wall or sharp the corner. The first touch is narrowed down to 1/128 of a step.
float CameraHandler::ClearDistance(const Vec3& from, const Vec3& direction, float wanted, float radius) const {
    const float sweep = SweepRadius(radius);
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

Vec3 CameraHandler::SideOffsetBase() const {
    Vec3 pivotLocal = pivot->localPosition();
    Transform* rig = pivot->parent();
    return rig ? rig->TransformPoint(Vec3(0.0f, pivotLocal.y, pivotLocal.z)) : pivot->position();
}

// In a narrow room the pivot's side shift may reach into a wall, and the line to the camera
// would start inside it: the shift is shortened to what is clear of the target's middle.
void CameraHandler::ShortenSideOffset(float radius) {
    Vec3 pivotLocal = pivot->localPosition();
    if (!pivot->parent() || std::abs(pivotLocal.x) <= 1e-4f) return;
    Vec3 centre = SideOffsetBase();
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
    Vec3 configured = pivot->TransformPoint(camTrans->localPosition());
    GatherLooseShapes(glm::distance(configured, pivot->position()) + std::abs(pivot->localPosition().x) +
                      std::max(values->riseHeight, 0.0f) + radius * 2.0f,
                      SweepRadius(radius));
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
    KeepTargetInView(configured);
    ShowTarget(!CameraNearTarget());
}

const CapsuleCollider* CameraHandler::TargetBody() const {
    return target ? target->gameObject().GetComponent<CapsuleCollider>() : nullptr;
}

// Pulled in close, the line of view from the pivot passes over his head or beside him: the
// camera turns, as little as it must, until the middle of his body is well inside the picture,
// or as far inside as it was seen from the configured spot (`configured`, in world space), so
// that the framing the values give is never changed.
void CameraHandler::KeepTargetInView(const Vec3& configured) {
    camTrans->SetLocalRotation(kIdentity);
    const CapsuleCollider* body = TargetBody();
    if (!body || !cam) return;
    constexpr float kShareOfTheView = 0.7f;
    float halfHeight = std::tan(cam->fieldOfView * 0.5f * Mathf::kDeg2Rad);
    Vec3 middle = body->worldShape().center;
    Vec3 seen = camTrans->InverseTransformPoint(middle);
    Vec3 seenFromConfigured = camTrans->InverseTransformDirection(middle - configured);
    auto across = [](const Vec3& at) { return std::atan2(at.x, at.z) * Mathf::kRad2Deg; };
    auto below = [](const Vec3& at) { return std::atan2(-at.y, at.z) * Mathf::kRad2Deg; };
    float yaw = Beyond(across(seen), std::max(KeptWithin(kShareOfTheView, halfHeight * cam->aspect()),
                                              std::abs(across(seenFromConfigured))));
    Quat turn = Rotation::AngleAxis(yaw, kUp);
    float pitch = Beyond(below(glm::inverse(turn) * seen),
                         std::max(KeptWithin(kShareOfTheView, halfHeight), std::abs(below(seenFromConfigured))));
    camTrans->SetLocalRotation(turn * Rotation::AngleAxis(pitch, kRight));
}

// Nearer his body than `hideWithin`, any part of him (a face, the back of his head, a shoulder)
// would fill the view.
bool CameraHandler::CameraNearTarget() const {
    const CapsuleCollider* body = TargetBody();
    if (!body) return false;
    Vec3 eye = camTrans->position();
    return glm::distance(eye, body->ClosestPoint(eye)) < std::max(values->hideWithin, ClearRadius());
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
    // Closes a share of the remaining gap each step: at 0.02 s, 16% with a rate of 8 and 50% with
    // 25.
    mTransform->SetPosition(Vector::Lerp(mTransform->position(), target->position(), Mathf::Clamp01(rate * delta)));
}

void CameraHandler::ChangeCameraTarget(Transform* newTarget) {
    ShowTarget(true);
    target = newTarget;
}

}  // namespace hb
