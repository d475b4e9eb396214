#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace hb {

class AudioSource;
template <class T>
class TypeBuilder;

// A house's music in two layers of the same length that loop together from the scene's start:
// a quiet calm loop, and a chase loop that rises over it while any guard still in play chases or
// attacks the player and settles again once none does. Only the two sources' volumes move; both keep
// playing, so the layers stay in step.
//
// It counts real time, so a paused level still settles, and it only reads the guards: the game
// plays the same with or without it.
class ChaseMusic : public Component {
    HB_TYPE(ChaseMusic, Component)

public:
    static void Describe(TypeBuilder<ChaseMusic>& type);

    static constexpr float kCheckPeriod = 0.2f;

    Ref<AudioSource> calmLayer;
    Ref<AudioSource> chaseLayer;
    // The layers' volumes with no chase, and at the height of one.
    float calmVolume = 0.6f;
    float chaseVolume = 0.7f;
    // The calm layer's volume during a chase, as a share of calmVolume.
    float calmUnderChase = 0.4f;
    // Seconds from calm to the full chase, and back.
    float riseSeconds = 1.5f;
    float settleSeconds = 6.0f;

    // 0 calm, 1 the full chase.
    float intensity() const { return intensity_; }
    bool chasing() const { return chasing_; }

    void Start() override;
    void Update() override;
    void Validate(WiringCheck& check) const override;

private:
    static bool AnyGuardChases();
    void ApplyVolumes();

    float intensity_ = 0.0f;
    bool chasing_ = false;
    float sinceCheck_ = 0.0f;
};

}  // namespace hb
