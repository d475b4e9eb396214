#pragma once

#include "engine/math/MathTypes.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace hb {

template <class T>
class TypeBuilder;

// Simple billboard particles: emitted from the object's position into a cone around its forward
// axis, moving in world space under an optional share of gravity, fading out over their life.
//
// Playing runs from Play until Stop, or, for a system that does not loop, until `duration` has
// passed and its last particle has died. Play on a playing system changes nothing (Stop first
// to start again from the beginning); Stop ends emission, and the particles already out live
// their life. A system with `playOnAwake` plays whenever it becomes enabled. Particles run on
// scaled time and draw their randomness from the system's own generator, so effects never
// disturb the game's random sequence.
class ParticleSystem : public Component {
    HB_TYPE(ParticleSystem, Component)

public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };

    static void Describe(TypeBuilder<ParticleSystem>& type);

    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.15f;
    Vec4 startColor{1.0f, 0.9f, 0.6f, 1.0f};
    float emissionRate = 10.0f;  // per second while playing
    int burstCount = 0;          // at each Play
    float coneAngle = 25.0f;     // degrees either side of forward
    float gravityModifier = 0.0f;
    int maxParticles = 200;

    void Play();
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void Update() override;

private:
    void Emit(int count);
    float NextUnit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float playTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
    uint32_t randomState_ = 0x9e3779b9u;
};

}  // namespace hb
