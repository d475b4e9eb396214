#pragma once

#include "combat/ICameraShake.h"
#include "combat/IViewComfort.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace hb {

template <class T>
class TypeBuilder;

// Shakes its object's local rotation, strongest at the start and dying away. Repeated calls during
// a shake strengthen and lengthen the running one instead of starting a second.
class CameraShake : public Component, public ICameraShake {
    HB_TYPE(CameraShake, Component)

public:
    static void Describe(TypeBuilder<CameraShake>& type);
    static CameraShake* Instance();

    bool debugMode = false;
    float shakeAmount = 0.0f;
    float shakeDuration = 0.0f;
    float shakePercentage = 0.0f;
    float startAmount = 0.0f;
    float startDuration = 0.0f;
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5.0f;

    void Start() override;
    void ShakeCamera();
    void ShakeCamera(float amount, float duration) override;

private:
    static float Strength();
    void StartShakeIfIdle();
    Sequence Shake();
};

}  // namespace hb
