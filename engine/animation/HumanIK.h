#pragma once

#include "engine/math/MathTypes.h"

#include <array>

namespace hb {

class Transform;

// The IK solvers that the animator runs after its IK hooks, on world-space bone transforms.
class HumanIK {
public:
    struct LookAt {
        Vec3 position{0.0f};
        float weight = 0.0f;
        float bodyWeight = 0.0f;
        float headWeight = 1.0f;
        float clampWeight = 0.5f;
    };

    // Turns spine and chest (by the body weight) and neck and head (by the head weight) so that
    // the head's forward axis points at the target; each bone takes its share of what is left.
    // Any of the four may be null; nothing happens without a head or with weight 0.
    static void SolveLookAt(const std::array<Transform*, 4>& spineChestNeckHead, const LookAt& lookAt);

    // Bends the middle joint and turns the upper bone so that the end reaches `target` (blended
    // from where it is by positionWeight), as far as the limbs reach, keeping the limb's current
    // bend plane (`bendHint` when the limb is straight); then turns the end towards `rotation`.
    static void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const Vec3& target,
                             float positionWeight, const Quat& rotation, float rotationWeight, const Vec3& bendHint);
};

}  // namespace hb
