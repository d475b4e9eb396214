/*
 * Plays shared particle effects on request and runs the timed thief vision. An impact arrives as a
 * surface kind that indexes the slot list; the overload taking a slot then swaps an inactive
 * template for a live copy, moves it and restarts it. Thief vision raises a global shader value
 * and the blur together, and a sequence later brings both back to zero. Start has to run first,
 * since it registers the instance and finds the blur. Requests for missing effects are logged once
 * and otherwise ignored.
 */
#include "world/EffectsManager.h"

#include "combat/GlobalMaterial.h"
#include "engine/data/TypeBuilder.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "world/RadialBlur.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace hb {

HB_REGISTER(EffectsManager);

namespace {
// The rotation whose forward axis points along `direction`, with up kept towards world up (or
// world forward when the direction is straight up or down).
Quat FacingAlong(const Vec3& direction) {
    // The direction must not be zero, which has no unit vector; PlayImpactEffect checks the length
    // before calling.
    Vec3 forward = glm::normalize(direction);
    // An up vector parallel to forward would leave the roll undefined. A floor normal (0, 1, 0)
    // has y above 0.999 and uses world forward; a wall normal (1, 0, 0) keeps world up.
    return Rotation::LookRotation(forward, std::abs(forward.y) > 0.999f ? kForward : kUp);
}
}  // namespace

void EffectsManager::Describe(TypeBuilder<EffectsManager>& type) {
    type.Field("physicsMaterials", &EffectsManager::physicsMaterials)
        .Field("impactEffect", &EffectsManager::impactEffect)
        .Field("alarmEffetc", &EffectsManager::alarmEffetc)
        .Operation("ThiefVisionEffect", &EffectsManager::ThiefVisionEffect)
        .Operation("PlayAlarmEffect", &EffectsManager::PlayAlarmEffect);
}

void EffectsManager::Validate(WiringCheck& check) const {
    if (!physicsMaterials) check.Missing("physicsMaterials");
    if (impactEffect.empty()) check.Missing("impactEffect");
    for (size_t i = 0; i < impactEffect.size(); ++i)
        if (!impactEffect[i]) check.Missing("impactEffect[" + std::to_string(i) + "]");
    if (!alarmEffetc) check.Missing("alarmEffetc");
}

EffectsManager* EffectsManager::Instance() { return SceneStartInstance<EffectsManager>::Get(); }

void EffectsManager::Start() {
    SceneStartInstance<EffectsManager>::Set(*this);
    radialBlur = FindObjectOfType<RadialBlur>();
    if (!radialBlur) Log::Error("EffectsManager: the scene has no RadialBlur; the thief vision shows without its blur");
    // Puts the shader value at rest, so the scene begins without the see-through effect.
    Shader::SetGlobalFloat(seeString, 0.0f);
}

ParticleSystem* EffectsManager::CreateEffect(ParticleSystem& effect) {
    const Transform& pose = effect.transform();
    GameObject& copy = Instantiate(effect.gameObject(), pose.position(), pose.rotation());
    // The source is normally an inactive template, and the copy has to be active to play and to be
    // reused by the next call.
    copy.SetActive(true);
    return copy.GetComponent<ParticleSystem>();
}

// The slot comes in by reference: storing the copy in it is what lets the next call find an active
// object and skip the copying.
void EffectsManager::PlayEffect(Ref<ParticleSystem>& effect, const Vec3& point) {
    if (!Playable(effect, "effect")) return;
    if (!effect->gameObject().activeInHierarchy()) effect = CreateEffect(*effect);
    effect->transform().SetPosition(point);
    if (effect->isPlaying()) effect->Stop();
    effect->Play();
}

void EffectsManager::PlayImpactEffect(Ref<ParticleSystem>& effect, const Vec3& point, const Vec3& normal) {
    if (!Playable(effect, "impact effect")) return;
    if (!effect->gameObject().activeInHierarchy()) effect = CreateEffect(*effect);
    effect->transform().SetPosition(point);
    // A zero normal gives no direction to face, so the effect keeps the rotation it already has.
    if (glm::length(normal) > 0.0f) effect->transform().SetRotation(FacingAlong(normal));
    // A stop alone lets the old burst live on; a restart shows only the new impact.
    if (effect->isPlaying()) effect->Stop();
    effect->Play();
}

void EffectsManager::StopEffect(Ref<ParticleSystem>& effec) {
    if (effec && effec->isPlaying()) effec->Stop();
}

void EffectsManager::PlayAlarmEffect() {
    if (!Playable(alarmEffetc, "alarmEffetc")) return;
    PlayEffect(alarmEffetc, alarmEffetc->transform().position());
}

const std::vector<std::shared_ptr<PhysicMaterial>>& EffectsManager::SurfaceMaterials() const {
    // Gives the returned reference something that outlives the call when no material asset is set.
    static const std::vector<std::shared_ptr<PhysicMaterial>> kNoSurfaces;
    return physicsMaterials ? physicsMaterials->physicsMaterials : kNoSurfaces;
}

void EffectsManager::PlayImpactEffect(int kind, const Vec3& point, const Vec3& normal) {
    // With three slots the valid kinds are 0 to 2; -1 or 3 is logged once under its own slot name
    // and plays nothing.
    if (kind < 0 || kind >= static_cast<int>(impactEffect.size())) {
        std::string slot = "impactEffect[" + std::to_string(kind) + "]";
        if (reportedMissing_.insert(slot).second) Log::Error("EffectsManager: no {} for this surface", slot);
        return;
    }
    PlayImpactEffect(impactEffect[static_cast<size_t>(kind)], point, normal);
}

bool EffectsManager::Playable(const Ref<ParticleSystem>& effect, const std::string& slot) {
    if (effect) return true;
    // insert reports true only for a name not yet in the set, which keeps repeated shots from
    // flooding the log.
    if (reportedMissing_.insert(slot).second) Log::Error("EffectsManager: the {} is missing from the scene", slot);
    return false;
}

void EffectsManager::ThiefVisionEffect() {
    Shader::SetGlobalFloat(seeString, 1.0f);
    if (radialBlur) radialBlur->blurAMount = kThiefVisionBlur;
    StartSequence(EffectUpdate());
}

Sequence EffectsManager::EffectUpdate() {
    co_await wait(kThiefVisionTime);
    // The see-through value starts this fade from its resting 0, so the guards vanish in the
    // first frame while the blur runs out over the next few hundredths of a second.
    while (radialBlur && radialBlur->blurAMount > 0.0f) {
        // At 60 frames a second a step is about 0.033, so a blur of 0.05 goes to 0.017 and then
        // below zero, ending the loop after two frames. The see-through value meanwhile runs from
        // 0 to about -0.067.
        float step = kFadeRate * Time::deltaTime();
        seeThroughVal -= step;
        radialBlur->blurAMount -= step;
        Shader::SetGlobalFloat(seeString, seeThroughVal);
        co_await next_frame();
    }
    // The last step usually overshoots zero, so all three values are set to their exact resting
    // point. With no blur object the loop is skipped and the see-through effect ends here at once.
    if (radialBlur) radialBlur->blurAMount = 0.0f;
    seeThroughVal = 0.0f;
    Shader::SetGlobalFloat(seeString, 0.0f);
}

}  // namespace hb
