#pragma once

#include "combat/IImpactEffects.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hb {

class GlobalMaterial;
class ParticleSystem;
class RadialBlur;
template <class T>
class TypeBuilder;

// The scene's one owner of the effects that others trigger: bullet impacts by surface kind, the
// alarm, and the thief vision (guards seen through walls with a slight blur, for four seconds).
//
// An effect slot starts out as a template: an inactive object in the scene. Its first play puts
// a live copy in the slot, which every later play moves and restarts, so a burst of shots makes
// one object per surface kind and no more. A copy that has been deactivated is replaced by a
// fresh one at its next play.
class EffectsManager : public Component, public IImpactEffects {
    HB_TYPE(EffectsManager, Component)

public:
    static constexpr float kThiefVisionTime = 4.0f;
    static constexpr float kThiefVisionBlur = 0.05f;
    static constexpr float kFadeRate = 2.0f;  // per second, of the blur and the see-through value

    static void Describe(TypeBuilder<EffectsManager>& type);

    std::shared_ptr<GlobalMaterial> physicsMaterials;
    std::vector<Ref<ParticleSystem>> impactEffect;
    Ref<ParticleSystem> alarmEffetc;
    Ref<RadialBlur> radialBlur;

    // The manager of the running scene, set when its scene starts; none before or without one.
    static EffectsManager* Instance();

    void PlayEffect(Ref<ParticleSystem>& effect, const Vec3& point);
    void PlayImpactEffect(Ref<ParticleSystem>& effect, const Vec3& point, const Vec3& normal);
    void StopEffect(Ref<ParticleSystem>& effec);
    ParticleSystem* CreateEffect(ParticleSystem& effect);
    void ThiefVisionEffect();
    Sequence EffectUpdate();
    // Plays the alarm effect where it stands in the scene.
    void PlayAlarmEffect();

    const std::vector<std::shared_ptr<PhysicMaterial>>& SurfaceMaterials() const override;
    void PlayImpactEffect(int kind, const Vec3& point, const Vec3& normal) override;

    void Start() override;
    void Validate(WiringCheck& check) const override;

    float SeeThroughValue() const { return seeThroughVal; }

private:
    // False, with one error line per slot, when the slot holds nothing to play.
    bool Playable(const Ref<ParticleSystem>& effect, const std::string& slot);

    float seeThroughVal = 0.0f;
    std::string seeString = "SeeThroughVal";
    std::set<std::string> reportedMissing_;
};

}  // namespace hb
