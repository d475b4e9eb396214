#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/AvatarIKGoal.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/HumanIK.h"
#include "engine/animation/HumanPose.h"
#include "engine/animation/LayerPlayback.h"
#include "engine/data/Described.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// Plays an AnimatorController on the humanoid rig below its object.
//
// Each frame, at the animation moment (after timed sequences, in scaled time), every active and
// enabled animator takes one step (Evaluate):
//  1. every layer's state machine advances: a state's time moves by frame time x state speed
//     x animator speed / length, fades progress, then at most one automatic transition fires
//     (any-state transitions first, then the current state's, in file order);
//  2. behaviours' OnStateExit and OnStateEnter hooks run in the order the states were left and
//     entered, then the clip events that playback passed; each may change parameters or
//     cross-fade safely. An event calls the operation of that name (TypeInfo::FindOperation) on
//     every other enabled component of the object; none having it is reported with an error line;
//  3. the layers' pose is written to the bone transforms (bone masks, layer weights; an
//     override layer replaces what lies below by its weight, an additive one adds its rotations
//     to it; a layer playing an empty state leaves the layers below as they are);
//  4. root motion: deltaPosition and deltaRotation hold this step's motion of the root in world
//     space. Every component of the object gets OnAnimatorMove and may use them; if none of the
//     object's components overrides the hook and applyRootMotion is set, the animator moves its
//     object's transform itself; otherwise the motion is left to the hook (or discarded);
//  5. IK: the goals and the look-at start each step with weight 0; for every layer with an IK
//     pass, in order, every component of the object gets OnAnimatorIK(layer) and sets goals;
//     then the look-at turns spine, chest, neck and head and two-bone IK places the hands and
//     feet. Setting goals outside OnAnimatorIK has no lasting effect.
//
// A layer's current state: from the moment a cross-fade or Play is called, or an automatic
// transition fires, the layer's current state is the destination, starting at its normalised
// time offset (0 unless given); the state it leaves fades out behind it and is no longer
// reported. So an action that cross-fades and then waits for the state's normalised time reads
// the new state counting from 0, also in the same frame as the call. IsInTransition tells
// whether a fade-out is still running. While a layer is fading, the current state's own
// transitions and the any-state transitions wait for the fade to finish; explicit cross-fades
// and plays always take effect.
//
// Normalised time counts passes of the state from its entry: it keeps growing past 1 for
// looping and non-looping states alike. A looping state wraps its clips and plays each event
// once per pass; a non-looping one holds its last frame and plays each event once.
//
// Parameters are set and read by name or by StringToHash(name). An unknown name or a parameter
// of another type is reported once per animator and name with an error line, and then ignored.
class Animator : public Component {
    HB_TYPE(Animator, Component)

public:
    Animator();
    ~Animator() override;
    static void Describe(TypeBuilder<Animator>& type);

    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    // The skeleton of the model below; may be handed to another animator, which then finds the
    // bones among its own descendants.
    std::shared_ptr<Avatar> avatar;
    bool applyRootMotion = true;
    float speed = 1.0f;

    // The identifier of a parameter or state name: the same name gives the same id everywhere.
    static int StringToHash(std::string_view name);

    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // Moves the parameter towards `value` with a critically damped spring that takes about
    // `dampTime` seconds, advanced by `deltaTime`; a damp time of 0 sets it at once.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    // The same as GetInteger and SetInteger.
    int GetInt(std::string_view name) const { return GetInteger(name); }
    int GetInt(int id) const { return GetInteger(id); }
    void SetInt(std::string_view name, int value) { SetInteger(name, value); }
    void SetInt(int id, int value) { SetInteger(id, value); }
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // A trigger stays set until a transition that tests it fires (consuming it) or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(int id) const;

    // Cross-fades to the named state over a duration in lengths of the state being left (of the
    // destination if that one has no clip), or in seconds. Layer -1: the first layer that has
    // the state. An unknown state is reported with an error line and changes nothing.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float normalizedTimeOffset = 0.0f);
    // Switches at once, without a fade.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    // See "A layer's current state" above. An empty info for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateNameHash) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // The transform of a bone of the avatar among this object's descendants; null if none.
    Transform* GetBoneTransform(HumanBodyBones bone);
    bool isHuman() const { return avatar && avatar->isHuman(); }
    // Finds the bones again (after the model below changed).
    void Rebind();
    // Drives a character model placed below this object: takes over the avatar of the model's own
    // animator and removes that one at once, so that the model is not animated twice in a frame.
    void TakeOverModel(Animator& modelAnimator);

    // Root motion of the current step, in world space.
    Vec3 deltaPosition() const { return deltaPosition_; }
    Quat deltaRotation() const { return deltaRotation_; }
    // Moves the object by this step's root motion (what the animator does when nobody takes it).
    void ApplyBuiltinRootMotion();

    // IK goals, in world space, for the current step (see above).
    void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    Quat GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vec3& position);
    // Overall weight, and the shares of body (spine, chest), head (neck, head) and eyes (the
    // rig has no eye bones). Clamp limits how far the look-at turns from the animated facing:
    // 0 up to 180 degrees, 1 up to 90.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);

    // One animation step of `deltaTime` seconds (see above).
    void Evaluate(float deltaTime);
    // What the animation system calls each frame: a step by the time of every frame since the
    // last one, when one is due (see SetStepInterval).
    void Advance(float deltaTime);
    // Level of detail for an animator whose pose nobody looks at closely: it steps only every
    // `frames`-th frame (1, the default: every frame), by the time of the frames it passed over,
    // so its states, events and clips keep the same clock. Animators with the same interval take
    // turns by the order they were enabled in, so that their steps spread over the frames. Going
    // back to 1 steps at the next frame.
    void SetStepInterval(int frames);
    int stepInterval() const { return stepInterval_; }
    // Whether this frame's Advance steps.
    bool stepsThisFrame() const { return framesWaited_ + 1 >= stepInterval_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct IKGoalState {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    using StateBehaviours = std::vector<std::shared_ptr<StateMachineBehaviour>>;
    using ParameterType = AnimatorControllerParameterType;

    // Rebuilds the runtime state when the controller field changed; false without a controller.
    bool EnsureController();
    // The same for readers: the cached state is rebuilt but nothing visible changes.
    const Animator& Prepared() const;
    void EnsureBones();
    int Parameter(int id, ParameterType type, std::string_view name) const;
    void WriteFloat(int id, std::string_view name, float value);
    void WriteDamped(int id, std::string_view name, float value, float dampTime, float deltaTime);
    void WriteInteger(int id, std::string_view name, int value);
    void WriteBool(int id, std::string_view name, bool value, ParameterType type);
    float ReadFloat(int id, std::string_view name) const;
    int ReadInteger(int id, std::string_view name) const;
    bool ReadBool(int id, std::string_view name) const;
    void StartState(std::string_view stateName, int layer, float duration, bool fixedDuration, float offset,
                    const char* operation);
    // The other enabled components of the object, which get events and the move and IK hooks.
    std::vector<Component*> HookReceivers() const;
    void RunCallbacks();
    void SendEvent(const AnimationClip::Event& event);
    void BlendLayers();
    void WritePose();
    Transform* ObjectAt(int pathHash, const std::string& path);
    static void WriteProperty(Transform& target, const HumanPose::ObjectProperty& property);
    void MoveRoot();
    void RunIK();
    bool ValidLayer(int layer) const { return layer >= 0 && layer < layerCount(); }

    std::shared_ptr<AnimatorController> controller_;  // the one the runtime state was built for
    std::shared_ptr<Avatar> boundAvatar_;
    AnimatorParameters parameters_;
    std::vector<LayerPlayback> layers_;
    std::vector<std::vector<StateBehaviours>> behaviours_;  // [layer][state]: this animator's copies
    std::vector<PlaybackCallback> callbacks_;
    std::array<Ref<Transform>, kHumanBoneCount> bones_;
    struct BoundObject {
        int pathHash;
        Ref<Transform> transform;
    };
    std::vector<BoundObject> objects_;
    HumanPose pose_;
    HumanPose layerPose_;
    Vec3 rootDelta_{0.0f};  // this step's root motion in the model's frame
    float rootTurn_ = 0.0f;
    Vec3 deltaPosition_{0.0f};
    Quat deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::array<IKGoalState, kIKGoalCount> ikGoals_;
    HumanIK::LookAt lookAt_;
    bool bonesBound_ = false;
    bool registered_ = false;
    int stepInterval_ = 1;
    int stepTurn_ = 0;       // the order it was enabled in, which spreads the steps
    int framesWaited_ = 0;   // since its last step
    float timeWaited_ = 0.0f;
};

}  // namespace hb
