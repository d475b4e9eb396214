#pragma once

#include "controller/CameraValues.h"
#include "controller/LooseShapes.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <vector>

namespace hb {

class CapsuleCollider;
class InputHandler;
class StatesMananger;
template <class T>
class TypeBuilder;

// The over-the-shoulder camera rig: this object follows the target and turns about the vertical
// axis only; its child `pivot` tilts and carries the side and height offsets; the pivot's child
// `camTrans` carries the distance along the view axis. The scene's main camera is changed in
// field of view. The input handler drives it: HandleRotation and HandleMovement each frame (with
// `delta` set to the frame time first), FixedTick each physics step; the pull-in runs late in the
// frame, once the animation has moved everything it meets.
//
// With the values' pull-in on, solid colliders in `clipLayers` between the pivot and the camera
// (triggers and the target's own layer left out), and the drawn shapes there that have no solid
// collider of their own (a sensor's pole, a tree's crown, a ceiling), bring the camera in along
// that line at once; it eases back out when the way clears and never sinks below the floor under
// the pivot. A sphere the size of the camera's near plane is swept, so no wall is ever cut open on
// screen. Pulled in close, the rig rises over the target's shoulder as far as the ceiling lets it,
// and the camera turns as little as it must to keep the middle of the target's body well inside
// the picture; a camera that still ends within the values' `hideWithin` of the target's body
// capsule leaves the target's layer out of the view (his shadow stays). With it off the camera
// always sits at the configured distance, looking along the pivot's view.
class CameraHandler : public Component {
    HB_TYPE(CameraHandler, Component)

public:
    static void Describe(TypeBuilder<CameraHandler>& type);
    void Validate(WiringCheck& check) const override;

    std::shared_ptr<CameraValues> values;
    LayerMask clipLayers = LayerMask::Everything();
    Ref<Transform> pivot;
    Ref<Transform> camTrans;
    bool leftAim = false;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float smoothX = 0.0f;
    float smoothY = 0.0f;
    float smoothXVelocity = 0.0f;
    float smoothYVelocity = 0.0f;
    float lookAngle = 0.0f;  // degrees of heading; unbounded
    float tiltAngle = 0.0f;  // degrees of pitch, within the values' limits
    float delta = 0.0f;
    Ref<Transform> target;
    Ref<Transform> mTransform;
    Ref<StatesMananger> states;
    Ref<Camera> cam;

    // The scene's rig, searched on first use and cached; none, with an error line, without one.
    static CameraHandler* Instance();

    void Init(InputHandler& inp);
    void HandleRotation();
    void HandleMovement();
    void FixedTick(float d);
    void ChangeCameraTarget(Transform* newTarget);

    void LateUpdate() override;

private:
    bool PlayerAims() const;
    bool PlayerCrouches() const;
    float AimFov() const;
    float ClearRadius() const;
    bool Blocked(const Vec3& point, float radius) const;
    // The drawn shapes with no solid collider that come within `reach` of the pivot, kept for
    // this frame's probes: the camera must no more stand in one than in a wall. Those within
    // `startClearance` of the pivot or of the middle its side shift starts from are left out.
    void GatherLooseShapes(float reach, float startClearance);
    bool TouchesLooseShape(const Vec3& point, float radius) const;
    // The sphere the probes sweep for a camera of `radius`.
    static float SweepRadius(float radius);
    // How far a sphere of `radius` moves from `from` along the unit `direction`, up to `wanted`,
    // before it touches something solid; 0 when it starts in something.
    float ClearDistance(const Vec3& from, const Vec3& direction, float wanted, float radius) const;
    float FloorLimitedDistance(const Vec3& from, const Vec3& direction, float wanted) const;
    LayerMask PullInMask() const;
    void PullIn();
    // The point on the rig's middle, level with the pivot, that the pivot's side shift starts from.
    Vec3 SideOffsetBase() const;
    void ShortenSideOffset(float radius);
    void RiseOverTheShoulder(float levelDistance, float radius);
    const CapsuleCollider* TargetBody() const;
    void KeepTargetInView(const Vec3& configured);
    bool CameraNearTarget() const;
    void ShowTarget(bool shown);

    float allowedDistance_ = -1.0f;  // metres, below zero until the first frame
    bool pulledIn_ = false;
    bool facedTarget_ = false;
    bool offsetsPlaced_ = false;  // by HandleMovement, this frame
    float rise_ = 0.0f;           // metres the pull-in lifts the pivot above its height
    bool riseApplied_ = false;
    int hiddenLayer_ = -1;        // the target's layer while the camera leaves it out

    LooseShapes looseShapes_;
    std::vector<LooseShapes::Shape> nearLooseShapes_;  // this frame's, near the pivot
};

}  // namespace hb
