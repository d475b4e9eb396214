/*
 * Simulates particles on the CPU. Each Update ages and moves the living ones, removes the expired,
 * then emits new ones, which therefore start at age 0 and first move on the next Update. playing_
 * and emitting_ are separate so that a system that does not loop can stop emitting yet count as
 * playing until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace hb {

HB_REGISTER(ParticleSystem);

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
    // Both flags are tested, so a system that has finished emitting but still has particles out
    // can be played again.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    playTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    Vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity += gravity * dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (emitting_) {
        playTime_ += dt;
        emissionDebt_ += emissionRate * dt;
        // The fraction is carried over; truncating it each frame could emit nothing at all. At
        // rate 10 and 0.016 s a frame adds 0.16, so the seventh reaches 1.12, emits one and keeps
        // 0.12.
        int count = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(count);
        Emit(count);
        if (!looping && playTime_ >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    const Transform& origin = transform();
    Vec3 position = origin.position();
    Quat rotation = origin.rotation();
    // The clamp stays short of 90 degrees, where the tangent has no finite value.
    float spread = std::tan(std::clamp(coneAngle, 0.0f, 89.0f) * Mathf::kDeg2Rad);
    // Particles over the cap are dropped, not owed for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle = NextUnit() * 2.0f * Mathf::kPi;
        // The square root spreads points evenly over the cone's disc instead of crowding its
        // middle.
        float radius = std::sqrt(NextUnit()) * spread;
        Vec3 local = Vector::Normalized(Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 1.0f));
        // Lifetimes vary from 0.75 to just under 1.25 times startLifetime.
        float lifetime = startLifetime * (0.75f + 0.5f * NextUnit());
        particles_.push_back({position, rotation * local * startSpeed, 0.0f, lifetime});
    }
}

float ParticleSystem::NextUnit() {
    // An xorshift step: the state must never be 0, or it would stay 0.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // Keeping 24 bits lets a float hold the number exactly, so the result stays below 1.
    return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace hb
