#pragma once

#include "combat/NoiseListeners.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hb {

class AudioClip;
class AudioMixerGroup;
class AudioSource;
class GlobalMaterial;
class PhysicMaterial;
class StatesMananger;
template <class T>
class TypeBuilder;

// The player's steps, a sound and a noise: every half second of game time while the player
// moves it plays a clip chosen by the surface underfoot, as loud as the gait (running loud,
// walking soft, crouching silent), and alerts the guards within a radius that grows with the
// gait. Slow motion stretches the period, since it runs on scaled time.
//
// Surface kinds come from `stepMaterials`: kind 1 is dirt, kinds 2 and 3 metal and sand, and
// kind 0, any other kind and no ground at all are wood. A kind whose set holds no clip is
// silent, with one error line per kind.
class FootstepHandler : public Component {
    HB_TYPE(FootstepHandler, Component)

public:
    static constexpr float kStepPeriod = 0.5f;
    static constexpr float kRayLift = 0.5f;
    static constexpr float kRayLength = 0.7f;
    static constexpr float kWalkRadius = 1.5f;
    static constexpr float kRunFactor = 2.0f;
    static constexpr float kRunVolume = 1.0f;
    static constexpr float kWalkVolume = 0.4f;
    static constexpr float kTriggerRadius = 0.08f;

    static void Describe(TypeBuilder<FootstepHandler>& type);
    void Validate(WiringCheck& check) const override;

    LayerMask alertMask;
    std::shared_ptr<GlobalMaterial> stepMaterials;
    std::vector<std::shared_ptr<AudioClip>> footstepsDirt;
    std::vector<std::shared_ptr<AudioClip>> footstepsMetal;
    std::vector<std::shared_ptr<AudioClip>> footstepsWood;
    std::vector<std::shared_ptr<AudioClip>> footstepsSand;
    // The group the steps' sources play through (the effects volume); none: straight out.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    Ref<StatesMananger> states;
    Ref<AudioSource> audioS;
    Ref<Transform> leftFoot;
    Ref<Transform> rightFoot;
    Vec3 footPos{0.383f, 0.039f, -0.02f};

    // A noise the steps made, kept a moment for the developer overlay to draw.
    struct Noise {
        Vec3 point;
        float radius = 0.0f;
        double time = 0.0;
    };
    static constexpr double kNoiseMemory = 1.0;
    const std::vector<Noise>& recentNoises() const { return recentNoises_; }

    void Init(StatesMananger& sta);
    void PlayFootSound();
    void MakeNoise(float noiseRadius);
    void PlayFootStepSound(const PhysicMaterial* mat, AudioSource& source);
    void AddFootStepTrigger(Transform& foot, const std::string& name);

private:
    float GaitVolume() const;
    float GaitRadius() const;
    // The clip set of a surface kind and the name it is reported under.
    const std::vector<std::shared_ptr<AudioClip>>& ClipsFor(int surfaceKind, std::string& setName) const;
    void PlayRandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips, const std::string& setName,
                        AudioSource& source);
    void RememberNoise(float radius);

    std::set<std::string> reportedEmptySets_;
    std::vector<Noise> recentNoises_;
    NoiseListeners noiseListeners_;
};

}  // namespace hb
