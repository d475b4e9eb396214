/*
 * Turns the player's movement into step sounds and into noise for the guards. Init stores the
 * player's state manager, adds an audio source and starts the repeating call to PlayFootSound,
 * which finds the surface with a downward ray, picks a clip set, plays one clip and reports the
 * noise. Volume and radius are both derived from the shared state flags at the moment of the step.
 * FootstepTrigger uses a second path, PlayFootStepSound, which shares the clip playback but makes
 * no noise.
 */
#include "controller/FootstepHandler.h"

#include "combat/GlobalMaterial.h"
#include "controller/FootstepTrigger.h"
#include "controller/StatesMananger.h"
#include "controller/Statics.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace hb {

HB_REGISTER(FootstepHandler);

namespace {
constexpr const char* kStepKey = "PlayFootSound";
enum SurfaceKind { kWood = 0, kDirt = 1, kMetal = 2, kSand = 3 };
}  // namespace

void FootstepHandler::Describe(TypeBuilder<FootstepHandler>& type) {
    type.Field("alertMask", &FootstepHandler::alertMask)
        .Field("stepMaterials", &FootstepHandler::stepMaterials)
        .Field("footstepsDirt", &FootstepHandler::footstepsDirt)
        .Field("footstepsMetal", &FootstepHandler::footstepsMetal)
        .Field("footstepsWood", &FootstepHandler::footstepsWood)
        .Field("footstepsSand", &FootstepHandler::footstepsSand)
        .Field("outputAudioMixerGroup", &FootstepHandler::outputAudioMixerGroup)
        .Field("leftFoot", &FootstepHandler::leftFoot)
        .Field("rightFoot", &FootstepHandler::rightFoot)
        .Field("footPos", &FootstepHandler::footPos);
}

void FootstepHandler::Validate(WiringCheck& check) const {
    // Without it PlayFootSound skips the surface lookup and plays each step as wood.
    if (!stepMaterials) check.Missing("stepMaterials");
    if (alertMask.value == 0) check.Problem("alertMask", "holds no layer, so no guard ever hears a step");
}

// Must run before the gait methods, which dereference states unchecked; the two step methods
// return early until then.
void FootstepHandler::Init(StatesMananger& sta) {
    states = &sta;
    audioS = gameObject().AddComponent<AudioSource>();
    audioS->playOnAwake = false;
    audioS->loop = false;
    audioS->outputAudioMixerGroup = outputAudioMixerGroup;
    InvokeRepeating(kStepKey, 0.0f, kStepPeriod, [this] { PlayFootSound(); });
}

// Running is tested first here, while GaitRadius lets crouching win. The two agree because
// InputHandler sets isRunning only when the player is not crouching.
float FootstepHandler::GaitVolume() const {
    const ControllerStates& flags = states->states;
    if (flags.isRunning) return kRunVolume;
    if (flags.isCrouching) return 0.0f;
    return kWalkVolume;
}

// Walking gives 1.5, running 1.5 x 2 = 3, and crouching 0, which MakeNoise takes as no noise at
// all.
float FootstepHandler::GaitRadius() const {
    const ControllerStates& flags = states->states;
    float radius = flags.isCrouching ? 0.0f : kWalkRadius;
    return flags.isRunning ? radius * kRunFactor : radius;
}

const std::vector<std::shared_ptr<AudioClip>>& FootstepHandler::ClipsFor(int surfaceKind, std::string& setName) const {
    switch (surfaceKind) {
        case kDirt: setName = "footstepsDirt"; return footstepsDirt;
        case kMetal: setName = "footstepsMetal"; return footstepsMetal;
        case kSand: setName = "footstepsSand"; return footstepsSand;
        default: setName = "footstepsWood"; return footstepsWood;
    }
}

void FootstepHandler::PlayRandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips, const std::string& setName,
                                     AudioSource& source) {
    // Null entries are dropped first, so a partly filled set still plays. Pointers to the shared
    // pointers avoid copying them; they are valid only while clips is unchanged.
    std::vector<const std::shared_ptr<AudioClip>*> usable;
    for (const auto& clip : clips)
        if (clip) usable.push_back(&clip);
    if (usable.empty()) {
        // insert reports true only for a name not yet in the set, which limits the error to one
        // line per set for this component.
        if (reportedEmptySets_.insert(setName).second)
            Log::Error("{}: {} holds no clip, so steps on that surface are silent", gameObject().PathInScene(), setName);
        return;
    }
    // Relies on the integer Range excluding its upper bound: three usable clips give an index from
    // 0 to 2.
    source.clip = *usable[static_cast<size_t>(Random::Range(0, static_cast<int>(usable.size())))];
    source.volume = GaitVolume();
    source.Play();
}

void FootstepHandler::PlayFootSound() {
    // The step timer starts with the player's set-up, which a level with a skydive runs while the
    // player still waits inactive for the landing; the stick held through the fall walks no one.
    if (!isActiveAndEnabled()) return;
    if (!states || !audioS || states->inp.moveAmount == 0.0f) return;
    RaycastHit hit;
    int surfaceKind = kWood;
    // The ray starts 0.5 above the player's position and is 0.7 long, so it finds ground down to
    // 0.2 below that position. The lift keeps the start from lying in the floor.
    if (Physics::Raycast(transform().position() + kUp * kRayLift, -kUp, hit, kRayLength) && hit.collider && stepMaterials)
        surfaceKind = stepMaterials->SurfaceIndex(hit.collider->sharedMaterial.get());
    std::string setName;
    const auto& clips = ClipsFor(surfaceKind, setName);
    PlayRandomClip(clips, setName, *audioS);
    // Runs even when the clip set was empty: a surface without sounds still alerts guards.
    MakeNoise(GaitRadius());
}

void FootstepHandler::MakeNoise(float noiseRadius) {
    // Recorded before the radius test, so crouched steps also enter the list, with radius 0.
    RememberNoise(noiseRadius);
    if (noiseRadius <= 0.0f) return;
    Vec3 point = transform().position();
    noiseListeners_.MakeNoise(scene(), point, noiseRadius, alertMask, point, QueryTriggerInteraction::Ignore);
}

void FootstepHandler::RememberNoise(float radius) {
    double now = Time::time();
    // Old entries are removed only when a new one arrives. With steps at 0, 0.5, 1 and 1.5
    // seconds, the step at 1.5 drops the one from 0; once the steps stop, the last entries stay.
    std::erase_if(recentNoises_, [now](const Noise& noise) { return now - noise.time > kNoiseMemory; });
    recentNoises_.push_back({transform().position(), radius, now});
}

// The material is ignored: a foot trigger sounds as wood on every surface, at the volume of the
// current gait.
void FootstepHandler::PlayFootStepSound(const PhysicMaterial* /*mat*/, AudioSource& source) {
    if (!states || states->inp.moveAmount == 0.0f) return;
    PlayRandomClip(footstepsWood, "footstepsWood", source);
}

// The foot must lie below this component's object, because FootstepTrigger looks for its handler
// among its ancestors and for its audio source on the object built here.
void FootstepHandler::AddFootStepTrigger(Transform& foot, const std::string& name) {
    GameObject& object = ActiveWorld().CreateObject(name);
    object.SetLayer(GameLayers::kController);
    object.transform().SetParent(&foot, false);
    object.transform().SetLocalPosition(Vec3(0.0f));
    object.AddComponent<AudioSource>()->outputAudioMixerGroup = outputAudioMixerGroup;
    object.AddComponent<FootstepTrigger>();
    auto* sphere = object.AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = kTriggerRadius;
}

}  // namespace hb
