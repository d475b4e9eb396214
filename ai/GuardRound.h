#pragma once

#include "engine/math/MathTypes.h"

#include <vector>

namespace hb {

class EnemyStatesManager;

// A guard's patrol as it will play out, second by second, for content checks: from where he
// stands, straight towards each point of his route in turn at the patrol speed, a stay of his
// wayPointStayTime at each (counted, as the guard counts it, from a metre out), round and round,
// facing the way he last walked. The game's guard
// follows the nav mesh and turns at a finite rate; on the straight corridors of a round the two
// agree to within a step.
class GuardRound {
public:
    static constexpr float kStep = 0.25f;  // seconds between poses

    struct Pose {
        float second;
        Vec3 position;
        Quat rotation;
    };

    explicit GuardRound(const EnemyStatesManager& guard);

    // Poses from the start of the round, every kStep, up to `seconds` of it.
    std::vector<Pose> Poses(float seconds) const;
    // The seconds until he has walked to his first point and round his whole loop once: every
    // place the round ever takes him is among the poses up to there.
    float FirstCycleSeconds() const;

private:
    Vec3 start_;
    Vec3 startForward_;
    std::vector<Vec3> points_;
    float stay_;
};

}  // namespace hb
