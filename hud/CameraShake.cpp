/*
 * Both ShakeCamera overloads store the current amount and duration as the start values, then start
 * the Shake sequence unless one is running. Shake rereads those fields every frame, so a call made
 * during a shake changes the loop already in progress.
 */
#include "hud/CameraShake.h"

#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneInstance.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace hb {

HB_REGISTER(CameraShake);

namespace {
// The duration shrinks by a fraction of itself each frame and only approaches zero, so the loop
// needs this cutoff. At 60 frames per second a duration of 1 takes about 4.6 seconds to get here.
constexpr float kShakeEndDuration = 0.01f;

Vec3 RandomInsideUnitSphere() {
    for (;;) {
        Vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
}  // namespace

void CameraShake::Describe(TypeBuilder<CameraShake>& type) {
    type.Field("debugMode", &CameraShake::debugMode)
        .Field("shakeAmount", &CameraShake::shakeAmount)
        .Field("shakeDuration", &CameraShake::shakeDuration)
        .Field("smooth", &CameraShake::smooth)
        .Field("smoothAmount", &CameraShake::smoothAmount)
        .Operation("ShakeCamera", static_cast<void (CameraShake::*)()>(&CameraShake::ShakeCamera));
}

CameraShake* CameraShake::Instance() { return CachedInstance<CameraShake>::Get(); }

void CameraShake::Start() {
    if (debugMode) ShakeCamera();
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShakeIfIdle();
}

// Adds to whatever is left of a running shake; resetting the start values puts the fade back at
// 100 percent of the new total.
void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShakeIfIdle();
}

// The player's choice of shake strength scales every shake; at 0 the camera keeps still.
float CameraShake::Strength() {
    IViewComfort* comfort = CachedInstance<IViewComfort>::Get();
    return comfort ? comfort->ShakeStrength() : 1.0f;
}

void CameraShake::StartShakeIfIdle() {
    if (!isRunning && Strength() > 0.0f) StartSequence(Shake());
}

Sequence CameraShake::Shake() {
    isRunning = true;
    while (shakeDuration >= kShakeEndDuration) {
        Vec3 r = RandomInsideUnitSphere() * shakeAmount * Strength();
        // Amount follows the remaining share of the duration: from a start of amount 2 and
        // duration 4, a remaining duration of 1 gives 0.25 and an amount of 0.5 for the next
        // frame.
        shakePercentage = startDuration > 0.0f ? shakeDuration / startDuration : 0.0f;
        shakeAmount = startAmount * shakePercentage;
        shakeDuration = Mathf::Lerp(shakeDuration, 0.0f, Time::deltaTime());
        Quat target = Rotation::Euler(r.x, r.y, 0.0f);
        Transform& t = transform();
        t.SetLocalRotation(smooth ? Rotation::Lerp(t.localRotation(), target, Mathf::Clamp01(Time::deltaTime() * smoothAmount))
                                  : target);
        co_await next_frame();
    }
    // The last random tilt would otherwise stay on the camera.
    transform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    isRunning = false;
}

}  // namespace hb
