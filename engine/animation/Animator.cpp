/*
 * Turns a controller's state machines into a posed, moving object. Each step advances the layers,
 * runs the events and state hooks they raised, blends the layers into one pose, writes it to the
 * bones and animated objects, applies root motion and finally solves IK. Parameters, started
 * states and IK goals are stored between steps for the next one to read. The per-controller state
 * and the bone lookup are caches, rebuilt when the controller or avatar differs from the one they
 * were built for, so methods that use them check that first.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/NameHash.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Runtime.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>

#include <algorithm>

namespace hb {

HB_REGISTER(Animator);

namespace {

// Searches depth first and does not test the root itself, so a child's whole subtree comes before
// its next sibling: with children A (holding a B) and B, the name B finds the one inside A. Null
// means that no descendant matches.
Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

ArgumentKind KindOf(const OperationArgument& argument) {
    // The case numbers are positions in the argument's variant, so they must follow the order of
    // its alternatives. Index 0 falls to None.
    switch (argument.value.index()) {
        case 1: return ArgumentKind::Bool;
        case 2: return ArgumentKind::Int;
        case 3: return ArgumentKind::Float;
        case 4: return ArgumentKind::String;
        case 5: return ArgumentKind::Object;
        default: return ArgumentKind::None;
    }
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Field("avatar", &Animator::avatar)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("speed", &Animator::speed);
}

int Animator::StringToHash(std::string_view name) { return NameHash(name); }

// --- Set-up

bool Animator::EnsureController() {
    // Compared by pointer: setting another controller rebuilds everything below, while edits
    // inside the same one go unnoticed. Setting null clears the runtime state and returns false.
    if (controller_ == runtimeAnimatorController) return controller_ != nullptr;
    controller_ = runtimeAnimatorController;
    // Parameters come first because each layer's Reset below is handed them.
    parameters_.Reset(controller_.get());
    layers_.clear();
    behaviours_.clear();
    if (!controller_) return false;
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorControllerLayer& layer = controller_->layers[i];
        std::vector<StateBehaviours>& perState = behaviours_.emplace_back();
        for (const AnimatorState& state : layer.states) {
            StateBehaviours& copies = perState.emplace_back();
            // Every animator holds its own clones, so data kept in a hook is not shared with other
            // users of the controller. They are stored by layer and state index, the same indices
            // that playback callbacks carry.
            for (const auto& behaviour : state.behaviours) copies.push_back(behaviour->Clone());
        }
        layers_[i].Reset(layer, parameters_, static_cast<int>(i), layer.defaultWeight);
    }
    return true;
}

const Animator& Animator::Prepared() const {
    // Readers see the controller as it is set now: the runtime state is only a cache of it.
    const_cast<Animator*>(this)->EnsureController();
    return *this;
}

void Animator::EnsureBones() {
    // The search runs again only after an avatar change or a Rebind; objects renamed or attached
    // in between are not noticed. A bone without a name in the avatar, or without a match, is
    // bound to null and skipped when the pose is written.
    if (bonesBound_ && boundAvatar_ == avatar) return;
    boundAvatar_ = avatar;
    bonesBound_ = true;
    // The cache of animated paths goes with the bones, so a Rebind looks those up afresh too.
    objects_.clear();
    for (size_t i = 0; i < bones_.size(); ++i) {
        const std::string* name = avatar ? &avatar->bones[i].objectName : nullptr;
        bones_[i].Reset(name && !name->empty() ? FindDescendant(transform(), *name) : nullptr);
    }
}

void Animator::TakeOverModel(Animator& modelAnimator) {
    // Taking over itself would end in destroying this very animator.
    if (&modelAnimator == this) return;
    avatar = modelAnimator.avatar;
    // Forced, since EnsureBones would keep the old bindings if both animators had the same avatar.
    Rebind();
    modelAnimator.SetEnabled(false);
    Destroy(modelAnimator);
}

void Animator::Rebind() {
    bonesBound_ = false;
    EnsureBones();
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
    EnsureBones();
    // A negative or too large bone value becomes an index past the end and gives null.
    auto index = static_cast<size_t>(bone);
    return index < bones_.size() ? bones_[index].get() : nullptr;
}

void Animator::OnEnable() {
    if (Runtime* runtime = Runtime::TryCurrent(); runtime && !registered_) {
        // The returned number later spreads out animators that do not step every frame, see
        // SetStepInterval. registered_ keeps a repeated enable from adding a second entry, which
        // would advance this animator twice a frame.
        stepTurn_ = runtime->GetSystem<AnimationSystem>().Add(*this);
        registered_ = true;
    }
}

void Animator::OnDisable() {
    if (Runtime* runtime = Runtime::TryCurrent(); runtime && registered_) {
        if (auto* system = runtime->FindSystem<AnimationSystem>()) system->Remove(*this);
    }
    // Cleared even when no runtime is left, so that a later OnEnable can register again.
    registered_ = false;
}

// --- Parameters

int Animator::Parameter(int id, ParameterType type, std::string_view name) const {
    // Prepared has to run before the lookup: a newly set controller resets the parameters, and an
    // index into the old set would no longer fit. The result is -1 without a controller; writers
    // ignore a negative index, readers return 0 or false.
    if (!Prepared().controller_) return -1;
    return parameters_.Find(id, type, gameObject().name, name);
}

void Animator::WriteFloat(int id, std::string_view name, float value) {
    if (int index = Parameter(id, ParameterType::Float, name); index >= 0) parameters_.SetFloat(index, value);
}
void Animator::WriteDamped(int id, std::string_view name, float value, float dampTime, float deltaTime) {
    if (int index = Parameter(id, ParameterType::Float, name); index >= 0)
        parameters_.SetDamped(index, value, dampTime, deltaTime);
}
void Animator::WriteInteger(int id, std::string_view name, int value) {
    if (int index = Parameter(id, ParameterType::Int, name); index >= 0) parameters_.SetInt(index, value);
}
// Triggers share this path: SetTrigger writes true and ResetTrigger false, and the type tells them
// apart from plain bools.
void Animator::WriteBool(int id, std::string_view name, bool value, ParameterType type) {
    if (int index = Parameter(id, type, name); index >= 0) parameters_.SetBool(index, value);
}
float Animator::ReadFloat(int id, std::string_view name) const {
    int index = Parameter(id, ParameterType::Float, name);
    return index >= 0 ? parameters_.Float(index) : 0.0f;
}
int Animator::ReadInteger(int id, std::string_view name) const {
    int index = Parameter(id, ParameterType::Int, name);
    return index >= 0 ? parameters_.Int(index) : 0;
}
bool Animator::ReadBool(int id, std::string_view name) const {
    int index = Parameter(id, ParameterType::Bool, name);
    return index >= 0 && parameters_.Bool(index);
}

// The accessors come in pairs. The name overload hashes the name and passes both on; the id
// overload passes an empty name, so its id must be what StringToHash returns for the parameter.
// Callers that run every frame can hash once and keep the id.
float Animator::GetFloat(std::string_view name) const { return ReadFloat(StringToHash(name), name); }
float Animator::GetFloat(int id) const { return ReadFloat(id, {}); }
void Animator::SetFloat(std::string_view name, float value) { WriteFloat(StringToHash(name), name, value); }
void Animator::SetFloat(int id, float value) { WriteFloat(id, {}, value); }
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    WriteDamped(StringToHash(name), name, value, dampTime, deltaTime);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    WriteDamped(id, {}, value, dampTime, deltaTime);
}
int Animator::GetInteger(std::string_view name) const { return ReadInteger(StringToHash(name), name); }
int Animator::GetInteger(int id) const { return ReadInteger(id, {}); }
void Animator::SetInteger(std::string_view name, int value) { WriteInteger(StringToHash(name), name, value); }
void Animator::SetInteger(int id, int value) { WriteInteger(id, {}, value); }
bool Animator::GetBool(std::string_view name) const { return ReadBool(StringToHash(name), name); }
bool Animator::GetBool(int id) const { return ReadBool(id, {}); }
void Animator::SetBool(std::string_view name, bool value) {
    WriteBool(StringToHash(name), name, value, ParameterType::Bool);
}
void Animator::SetBool(int id, bool value) { WriteBool(id, {}, value, ParameterType::Bool); }
void Animator::SetTrigger(std::string_view name) { WriteBool(StringToHash(name), name, true, ParameterType::Trigger); }
void Animator::SetTrigger(int id) { WriteBool(id, {}, true, ParameterType::Trigger); }
void Animator::ResetTrigger(std::string_view name) {
    WriteBool(StringToHash(name), name, false, ParameterType::Trigger);
}
void Animator::ResetTrigger(int id) { WriteBool(id, {}, false, ParameterType::Trigger); }

bool Animator::HasParameter(int id) const { return Prepared().parameters_.IndexOf(id) >= 0; }

// --- States and layers

void Animator::StartState(std::string_view stateName, int layer, float duration, bool fixedDuration, float offset,
                          const char* operation) {
    // Shared by CrossFade, CrossFadeInFixedTime and Play; the operation text is used only in the
    // error messages. An unknown state or layer logs an error and leaves playback as it was.
    if (!EnsureController()) {
        Log::Error(fmt::format("Animator on \"{}\": {} \"{}\" without a controller", gameObject().name, operation,
                               stateName));
        return;
    }
    int hash = StringToHash(stateName);
    if (layer < 0) {
        // A negative layer means the first layer that has the state. If none has it, layer stays
        // negative and the error below leaves the layer out.
        for (int i = 0; i < layerCount() && layer < 0; ++i)
            if (HasState(i, hash)) layer = i;
    }
    int state = ValidLayer(layer) ? controller_->layers[static_cast<size_t>(layer)].FindState(hash) : -1;
    if (state < 0) {
        Log::Error(fmt::format("Animator on \"{}\": {}: no state \"{}\"{}", gameObject().name, operation, stateName,
                               layer >= 0 ? fmt::format(" on layer {}", layer) : std::string()));
        return;
    }
    const AnimatorControllerLayer& data = controller_->layers[static_cast<size_t>(layer)];
    LayerPlayback& playback = layers_[static_cast<size_t>(layer)];
    // Playback takes seconds, so a normalized duration is converted first, while a fixed one
    // passes through unchanged.
    float seconds = fixedDuration ? duration : playback.NormalizedDurationSeconds(data, parameters_, state, duration);
    playback.Start(data, parameters_, state, seconds, offset);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    StartState(stateName, layer, normalizedTransitionDuration, false, normalizedTimeOffset, "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float normalizedTimeOffset) {
    StartState(stateName, layer, fixedTransitionDuration, true, normalizedTimeOffset, "CrossFadeInFixedTime");
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // A fixed duration of zero seconds needs no conversion and leaves no time to blend;
    // normalizedTime becomes the start offset within the state.
    StartState(stateName, layer, 0.0f, true, normalizedTime, "Play");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!Prepared().ValidLayer(layer)) return {};
    return layers_[static_cast<size_t>(layer)].CurrentInfo(controller_->layers[static_cast<size_t>(layer)], parameters_);
}

bool Animator::IsInTransition(int layer) const {
    return Prepared().ValidLayer(layer) && layers_[static_cast<size_t>(layer)].inTransition();
}

bool Animator::HasState(int layer, int stateNameHash) const {
    return Prepared().ValidLayer(layer) && controller_->layers[static_cast<size_t>(layer)].FindState(stateNameHash) >= 0;
}

std::string Animator::GetLayerName(int layer) const {
    return Prepared().ValidLayer(layer) ? controller_->layers[static_cast<size_t>(layer)].name : std::string();
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < Prepared().layerCount(); ++i)
        if (controller_->layers[static_cast<size_t>(i)].name == layerName) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return Prepared().ValidLayer(layer) ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 stores and reports its weight like the others, but BlendLayers counts it as 1, so
    // changing it does not alter the pose.
    if (EnsureController() && ValidLayer(layer)) layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// --- IK goals

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) { ikGoals_[static_cast<size_t>(goal)].position = position; }
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) { ikGoals_[static_cast<size_t>(goal)].rotation = rotation; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // Weights must be set again in each OnAnimatorIK: RunIK zeroes them before the first hook of a
    // step. Positions and rotations are kept from one step to the next.
    ikGoals_[static_cast<size_t>(goal)].positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ikGoals_[static_cast<size_t>(goal)].rotationWeight = Mathf::Clamp01(weight);
}
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return ikGoals_[static_cast<size_t>(goal)].position; }
Quat Animator::GetIKRotation(AvatarIKGoal goal) const { return ikGoals_[static_cast<size_t>(goal)].rotation; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return ikGoals_[static_cast<size_t>(goal)].positionWeight; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return ikGoals_[static_cast<size_t>(goal)].rotationWeight; }

void Animator::SetLookAtPosition(const Vec3& position) { lookAt_.position = position; }

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float /*eyesWeight*/,
                               float clampWeight) {
    lookAt_.weight = Mathf::Clamp01(weight);
    lookAt_.bodyWeight = Mathf::Clamp01(bodyWeight);
    lookAt_.headWeight = Mathf::Clamp01(headWeight);
    lookAt_.clampWeight = Mathf::Clamp01(clampWeight);
}

// --- The step

void Animator::Evaluate(float deltaTime) {
    // Cleared before the controller check, so an animator without a controller reports no motion
    // left over from an earlier step.
    deltaPosition_ = Vec3(0.0f);
    deltaRotation_ = kIdentity;
    if (!EnsureController()) return;
    // Kept alive for the step: hooks and events may swap the controller.
    std::shared_ptr<AnimatorController> controller = controller_;
    EnsureBones();
    float step = deltaTime * speed;
    callbacks_.clear();
    for (size_t i = 0; i < layers_.size(); ++i)
        layers_[i].Advance(controller->layers[i], parameters_, step, callbacks_);
    // Hooks run before the pose is written, so they still see the previous step's bones, and what
    // they do to an animated bone is overwritten below.
    RunCallbacks();
    // After a swap layers_ belongs to the new controller and has not been advanced, so the pose
    // waits for the next step.
    if (controller != controller_) return;
    BlendLayers();
    WritePose();
    MoveRoot();
    RunIK();
}

void Animator::Advance(float deltaTime) {
    timeWaited_ += deltaTime;
    // Skipped frames add up their time, so playback keeps its pace: at an interval of 3 and frames
    // of 0.02 s, two calls only wait and the third evaluates 0.06 s. Until then the pose and the
    // root deltas stay as the last step left them.
    if (++framesWaited_ < stepInterval_) return;
    float step = timeWaited_;
    framesWaited_ = 0;
    timeWaited_ = 0.0f;
    Evaluate(step);
}

void Animator::SetStepInterval(int frames) {
    frames = std::max(frames, 1);
    if (frames == stepInterval_) return;
    stepInterval_ = frames;
    // Starting part way through the wait spreads the animators over different frames. With an
    // interval of 3, turn 4 starts at 1 and steps on the second call, while turn 3 starts at 0 and
    // steps on the third.
    framesWaited_ = stepTurn_ % frames;
}

void Animator::RunCallbacks() {
    std::vector<PlaybackCallback> callbacks;
    // The list is walked in a local, so a hook that reaches callbacks_ cannot disturb the loop.
    // The emptied vector is swapped back at the end to reuse its memory.
    callbacks.swap(callbacks_);
    std::shared_ptr<AnimatorController> controller = controller_;
    for (const PlaybackCallback& callback : callbacks) {
        // The remaining callbacks carry indices and event pointers of the old controller, so they
        // are dropped once it has been replaced. The local shared pointer keeps those events valid
        // until then.
        if (controller_ != controller) break;
        if (callback.kind == PlaybackCallback::Kind::Event) {
            SendEvent(*callback.event);
            continue;
        }
        // Copied: a hook may not change the list, but a swapped controller would clear it.
        StateBehaviours hooks = behaviours_[static_cast<size_t>(callback.layer)][static_cast<size_t>(callback.state)];
        for (const auto& behaviour : hooks) {
            if (callback.kind == PlaybackCallback::Kind::Enter)
                behaviour->OnStateEnter(*this, callback.info, callback.layer);
            else
                behaviour->OnStateExit(*this, callback.info, callback.layer);
        }
    }
    callbacks.clear();
    callbacks_.swap(callbacks);
}

void Animator::SendEvent(const AnimationClip::Event& event) {
    bool received = false;
    for (Component* receiver : HookReceivers()) {
        const OperationInfo* operation = receiver->Type().FindOperation(event.function);
        if (!operation) continue;
        // Set before the argument check, so a receiver with the wrong argument kind logs that
        // error alone and not also the missing receiver. Every component with the operation gets
        // the event, not just the first.
        received = true;
        // An operation that takes no argument accepts an event carrying one.
        if (operation->argument != ArgumentKind::None && operation->argument != KindOf(event.argument)) {
            Log::Error(fmt::format("AnimationEvent \"{}\" on \"{}\": {} takes an argument of another kind",
                                   event.function, gameObject().name, receiver->Type().name));
            continue;
        }
        operation->invoke(Holder<Component>::To(receiver), event.argument);
    }
    if (!received)
        Log::Error(fmt::format("AnimationEvent \"{}\" on \"{}\" has no receiver", event.function, gameObject().name));
}

std::vector<Component*> Animator::HookReceivers() const {
    // A copy: a hook may add components to the object.
    std::vector<Component*> receivers;
    for (const auto& component : gameObject().components())
        if (component.get() != this && component->isActiveAndEnabled() && !component->destroying_)
            receivers.push_back(component.get());
    return receivers;
}

void Animator::BlendLayers() {
    pose_.SetRest();
    rootDelta_ = Vec3(0.0f);
    rootTurn_ = 0.0f;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorControllerLayer& layer = controller_->layers[i];
        float coverage = 0.0f;
        layers_[i].SamplePose(layer, parameters_, layerPose_, coverage);
        // The base layer counts in full, and coverage scales every layer: a layer weight of 0.5
        // with a coverage of 0.5 blends at 0.25.
        float weight = (i == 0 ? 1.0f : layers_[i].weight) * coverage;
        if (weight <= 0.0f) continue;
        bool additive = layer.blendingMode == AnimatorLayerBlendingMode::Additive;
        for (size_t bone = 0; bone < pose_.bones.size(); ++bone) {
            if (!layer.mask[bone]) continue;
            Quat& target = pose_.bones[bone];
            // An additive layer turns the bone further by a weighted part of its rotation; an
            // override layer pulls the bone from the result so far towards its own.
            target = additive ? target * glm::slerp(kIdentity, layerPose_.bones[bone], weight)
                              : glm::slerp(target, layerPose_.bones[bone], weight);
        }
        for (const HumanPose::ObjectRotation& object : layerPose_.objects) {
            HumanPose::ObjectRotation* target = pose_.FindObject(object.pathHash);
            // Objects have no rest pose to blend from, so the first layer to animate one gives its
            // value in full whatever the weight, and later layers blend over it. Neither the bone
            // mask nor additive mode applies here; properties below work alike.
            if (!target) target = &pose_.objects.emplace_back(object);
            target->rotation = glm::slerp(target->rotation, object.rotation, weight);
        }
        for (const HumanPose::ObjectProperty& property : layerPose_.properties) {
            HumanPose::ObjectProperty* target = pose_.FindProperty(property.pathHash, property.property);
            if (!target) target = &pose_.properties.emplace_back(property);
            target->value = glm::mix(target->value, property.value, weight);
        }
        if (!layer.maskRoot) continue;
        // With a turn of 10 degrees so far and a layer turn of 20 at weight 0.5, an override layer
        // gives 15 and an additive one 20.
        rootDelta_ = additive ? rootDelta_ + weight * layers_[i].rootDelta() : glm::mix(rootDelta_, layers_[i].rootDelta(), weight);
        rootTurn_ = additive ? rootTurn_ + weight * layers_[i].rootTurn()
                             : Mathf::LerpUnclamped(rootTurn_, layers_[i].rootTurn(), weight);
    }
}

Transform* Animator::ObjectAt(int pathHash, const std::string& path) {
    for (BoundObject& bound : objects_)
        if (bound.pathHash == pathHash) return bound.transform.get();
    Transform* found = path.empty() ? &transform() : transform().Find(path);
    // A failed search is cached as well, so a missing path costs one search. An object added there
    // later is found only after the bindings are rebuilt.
    objects_.push_back({pathHash, Ref<Transform>(found)});
    return found;
}

void Animator::WriteProperty(Transform& target, const HumanPose::ObjectProperty& property) {
    switch (property.property) {
        case AnimationClip::Property::LocalPosition: target.SetLocalPosition(property.value); break;
        case AnimationClip::Property::LocalScale: target.SetLocalScale(property.value); break;
        case AnimationClip::Property::GroupAlpha:
            // Without a CanvasGroup on the object the alpha is dropped silently.
            if (CanvasGroup* group = target.gameObject().GetComponent<CanvasGroup>()) group->alpha = property.value.x;
            break;
    }
}

void Animator::WritePose() {
    if (avatar) {
        // Bone rotations are relative to rest, hence the product with the avatar's rest rotation.
        // The object rotations below are absolute and written as they are.
        for (size_t bone = 0; bone < bones_.size(); ++bone)
            if (Transform* target = bones_[bone].get()) target->SetLocalRotation(avatar->bones[bone].rest * pose_.bones[bone]);
    }
    for (const HumanPose::ObjectRotation& object : pose_.objects)
        if (Transform* target = ObjectAt(object.pathHash, *object.path)) target->SetLocalRotation(object.rotation);
    for (const HumanPose::ObjectProperty& property : pose_.properties)
        if (Transform* target = ObjectAt(property.pathHash, *property.path)) WriteProperty(*target, property);
}

void Animator::MoveRoot() {
    // The blended delta is in the model's local frame and is turned into world space by the
    // rotation from before this step's turn. After a half turn about up, (0, 0, 1) becomes (0, 0,
    // -1).
    deltaPosition_ = transform().rotation() * rootDelta_;
    deltaRotation_ = glm::angleAxis(rootTurn_ * Mathf::kDeg2Rad, kUp);
    bool handled = false;
    for (Component* hook : HookReceivers()) {
        // The flag is cleared before the call, so a hook that leaves it clear counts as having
        // handled the motion and switches off the built-in one. All hooks are called, even after
        // one has handled it.
        hook->animatorMoveDeclined_ = false;
        hook->OnAnimatorMove();
        handled = handled || !hook->animatorMoveDeclined_;
    }
    if (!handled && applyRootMotion) ApplyBuiltinRootMotion();
}

void Animator::ApplyBuiltinRootMotion() {
    Transform& root = transform();
    // The turn is multiplied on the left, so it is about the world's up axis even when the object
    // is tilted.
    root.SetPositionAndRotation(root.position() + deltaPosition_, deltaRotation_ * root.rotation());
}

void Animator::RunIK() {
    bool asked = false;
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        if (!controller_->layers[layer].iKPass) continue;
        if (!asked) {
            // Done once, before the first layer that asks for IK, so goals set for one layer
            // survive into the hooks of the next, where a later call replaces them. Without such a
            // layer nothing is reset or solved.
            for (IKGoalState& goal : ikGoals_) goal.positionWeight = goal.rotationWeight = 0.0f;
            lookAt_.weight = 0.0f;
            asked = true;
        }
        for (Component* hook : HookReceivers()) hook->OnAnimatorIK(static_cast<int>(layer));
    }
    if (!asked || !isHuman()) return;
    auto bone = [this](HumanBodyBones which) { return bones_[static_cast<size_t>(which)].get(); };
    // Look-at goes first because it turns the spine and chest, which carry the arms; done later,
    // it would pull solved hands off their goals.
    HumanIK::SolveLookAt({bone(HumanBodyBones::Spine), bone(HumanBodyBones::Chest), bone(HumanBodyBones::Neck),
                          bone(HumanBodyBones::Head)},
                         lookAt_);
    for (int i = 0; i < kIKGoalCount; ++i) {
        auto goal = static_cast<AvatarIKGoal>(i);
        const IKGoalState& state = ikGoals_[static_cast<size_t>(i)];
        if (state.positionWeight <= 0.0f && state.rotationWeight <= 0.0f) continue;
        IKChain chain = ChainOf(goal);
        Transform *upper = bone(chain.upper), *middle = bone(chain.lower), *end = bone(chain.end);
        // A limb is solved only when all three of its bones are bound.
        if (!upper || !middle || !end) continue;
        bool hand = goal == AvatarIKGoal::LeftHand || goal == AvatarIKGoal::RightHand;
        // Hints the bend along the animator's own facing: backwards for the arms, forwards for the
        // legs.
        Vec3 bendHint = hand ? -transform().forward() : transform().forward();
        HumanIK::SolveTwoBone(*upper, *middle, *end, state.position, state.positionWeight, state.rotation,
                              state.rotationWeight, bendHint);
    }
}

}  // namespace hb
