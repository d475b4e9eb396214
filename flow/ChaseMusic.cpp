/*
 * Moves one intensity between 0 and 1 towards whether a guard is chasing, and derives both layers'
 * volumes from it. The guards are searched for only once per check period, while the fade advances
 * every frame on unscaled time. Start sets the volumes before the first check.
 */
#include "flow/ChaseMusic.h"

#include "ai/EnemyStatesManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hb {

HB_REGISTER(ChaseMusic);

namespace {

std::string IsVolume(float value) { return value >= 0.0f && value <= 1.0f ? "" : "expected a volume from 0 to 1"; }
// Zero is refused because Update divides by these durations.
std::string IsDuration(float value) { return value > 0.0f ? "" : "expected seconds above 0"; }

}  // namespace

void ChaseMusic::Describe(TypeBuilder<ChaseMusic>& type) {
    type.Field("calmLayer", &ChaseMusic::calmLayer)
        .Field("chaseLayer", &ChaseMusic::chaseLayer)
        .Field("calmVolume", &ChaseMusic::calmVolume, IsVolume)
        .Field("chaseVolume", &ChaseMusic::chaseVolume, IsVolume)
        .Field("calmUnderChase", &ChaseMusic::calmUnderChase, IsVolume)
        .Field("riseSeconds", &ChaseMusic::riseSeconds, IsDuration)
        .Field("settleSeconds", &ChaseMusic::settleSeconds, IsDuration);
}

void ChaseMusic::Start() { ApplyVolumes(); }

void ChaseMusic::Update() {
    float step = Time::unscaledDeltaTime();
    sinceCheck_ += step;
    if (sinceCheck_ >= kCheckPeriod) {
        sinceCheck_ = 0.0f;
        chasing_ = AnyGuardChases();
    }
    float target = chasing_ ? 1.0f : 0.0f;
    float rate = 1.0f / (chasing_ ? riseSeconds : settleSeconds);
    // The step is capped by the distance left, so the fade cannot overshoot. With riseSeconds 1.5
    // and a frame of 0.03 seconds, intensity rises by 0.02.
    float moved = std::clamp(target - intensity_, -rate * step, rate * step);
    if (moved == 0.0f) return;
    intensity_ += moved;
    ApplyVolumes();
}

bool ChaseMusic::AnyGuardChases() {
    std::vector<EnemyStatesManager*> guards = FindObjectsOfType<EnemyStatesManager>();
    return std::any_of(guards.begin(), guards.end(), [](const EnemyStatesManager* guard) {
        return guard->activeAI &&
               (guard->state() == guard::CharStates::chase || guard->state() == guard::CharStates::attack);
    });
}

void ChaseMusic::ApplyVolumes() {
    // At intensity 1 the defaults give 0.6 * (1 - 0.6) = 0.24 for the calm layer; halfway they
    // give 0.42.
    if (AudioSource* calm = calmLayer.get()) calm->volume = calmVolume * (1.0f - (1.0f - calmUnderChase) * intensity_);
    if (AudioSource* chase = chaseLayer.get()) chase->volume = chaseVolume * intensity_;
}

void ChaseMusic::Validate(WiringCheck& check) const {
    if (!calmLayer) check.Missing("calmLayer");
    if (!chaseLayer) check.Missing("chaseLayer");
}

}  // namespace hb
