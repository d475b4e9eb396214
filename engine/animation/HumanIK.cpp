/*
 * Adjusts an already animated pose in world space, either turning the upper body towards a point
 * or bending a limb to reach one. Both solvers write a joint and then read positions again further
 * down the chain, so they depend on child transforms following their parents. Joints are therefore
 * handled from the body outwards, except that a limb is bent before it is swung.
 */
#include "engine/animation/HumanIK.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace hb {

namespace {

constexpr float kTiny = 1e-6f;

float AngleBetween(const Vec3& a, const Vec3& b) {
    // Rounding can push the dot product just past 1, where acos gives NaN. Neither vector may be
    // zero.
    return std::acos(Mathf::Clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

Vec3 Perpendicular(const Vec3& v) {
    Vec3 axis = glm::cross(v, kUp);
    // A vector along the up axis gives no cross product, so the right axis takes over.
    if (glm::dot(axis, axis) < kTiny) axis = glm::cross(v, kRight);
    return glm::normalize(axis);
}

// The direction the head should end up facing: towards the target, at most maxDegrees away
// from where it faces now.
Vec3 ClampedDirection(const Vec3& facing, const Vec3& wanted, float maxDegrees) {
    float angle = AngleBetween(facing, wanted) * Mathf::kRad2Deg;
    if (angle <= maxDegrees) return wanted;
    Quat turn = Rotation::FromToRotation(facing, wanted);
    // Takes only the allowed part of the turn: with 150 degrees wanted and 135 allowed, it goes
    // 0.9 of the way.
    return glm::slerp(kIdentity, turn, maxDegrees / angle) * facing;
}

}  // namespace

void HumanIK::SolveLookAt(const std::array<Transform*, 4>& chain, const LookAt& lookAt) {
    Transform* head = chain[3];
    if (!head || lookAt.weight <= 0.0f) return;
    // A clamp weight of 0 allows 180 degrees, 0.5 allows 135 and 1 allows 90.
    float maxDegrees = 180.0f * (1.0f - 0.5f * Mathf::Clamp01(lookAt.clampWeight));
    // Read once before any bone turns, so the limit is measured from the animated pose and not
    // from a partly turned one.
    Vec3 animatedFacing = head->forward();
    float weight = Mathf::Clamp01(lookAt.weight);
    // Each share applies to what is left: with a head weight of 1 and no body weight, the neck
    // takes half and the head the rest.
    const std::array<float, 4> shares = {0.5f * lookAt.bodyWeight, lookAt.bodyWeight, 0.5f * lookAt.headWeight,
                                         lookAt.headWeight};
    for (size_t i = 0; i < chain.size(); ++i) {
        float share = Mathf::Clamp01(shares[i]) * weight;
        // Computed again for each bone, because turning a lower one moves the head.
        Vec3 wanted = lookAt.position - head->position();
        if (!chain[i] || share <= 0.0f || glm::dot(wanted, wanted) < kTiny) continue;
        Vec3 direction = ClampedDirection(animatedFacing, glm::normalize(wanted), maxDegrees);
        Quat remaining = Rotation::FromToRotation(head->forward(), direction);
        chain[i]->SetRotation(glm::slerp(kIdentity, remaining, share) * chain[i]->rotation());
    }
}

void HumanIK::SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const Vec3& target,
                           float positionWeight, const Quat& rotation, float rotationWeight, const Vec3& bendHint) {
    positionWeight = Mathf::Clamp01(positionWeight);
    if (positionWeight > 0.0f) {
        Vec3 a = upper.position(), b = middle.position(), c = end.position();
        Vec3 goal = glm::mix(c, target, positionWeight);
        float upperLength = glm::length(b - a), lowerLength = glm::length(c - b);
        if (upperLength > kTiny && lowerLength > kTiny) {
            // Stops just short of straight or fully folded: limbs of 0.4 and 0.4 with a goal 1.0
            // away reach 0.7999.
            float reach = Mathf::Clamp(glm::length(goal - a), std::abs(upperLength - lowerLength) + 1e-4f,
                                       upperLength + lowerLength - 1e-4f);
            // Law of cosines for the angle at the middle joint: with 0.4, 0.4 and a reach of 0.4
            // the cosine is 0.5, or 60 degrees.
            float cosine = (upperLength * upperLength + lowerLength * lowerLength - reach * reach) /
                           (2.0f * upperLength * lowerLength);
            float wantedBend = std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f));
            Vec3 axis = glm::cross(a - b, c - b);
            if (glm::dot(axis, axis) < kTiny) axis = glm::cross(a - b, bendHint);
            axis = glm::dot(axis, axis) < kTiny ? Perpendicular(a - b) : glm::normalize(axis);
            middle.SetRotation(glm::angleAxis(wantedBend - AngleBetween(a - b, c - b), axis) * middle.rotation());
            // The bend has moved the end, so its position is read again before the upper bone
            // swings it onto the goal's direction.
            Vec3 reached = end.position() - a;
            if (glm::dot(goal - a, goal - a) > kTiny && glm::dot(reached, reached) > kTiny)
                upper.SetRotation(Rotation::FromToRotation(reached, goal - a) * upper.rotation());
        }
    }
    rotationWeight = Mathf::Clamp01(rotationWeight);
    // Comes last, since turning the limb also turns the end.
    if (rotationWeight > 0.0f) end.SetRotation(glm::slerp(end.rotation(), rotation, rotationWeight));
}

}  // namespace hb
