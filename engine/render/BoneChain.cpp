/*
 * Sweeps a tube along a limb's chain of bones, giving each ring its place, axes and bone weights.
 * The constructor reduces the joints to unit directions and running lengths, which stay fixed
 * afterwards. From then on a place is one number, the distance s along the chain from the first
 * joint. Rings turns cross-sections into such distances, and RingAt looks up segment, direction
 * and weights for each.
 */
#include "engine/render/BoneChain.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

// The share of the bone after a joint, `distancePastJoint` along the chain from it: a smooth step
// from 0 to 1 across the joint's blend.
float SmoothShare(float distancePastJoint, float blend) {
    // At the joint itself the share is 0.5. With a blend of 0.1, a point 0.05 past the joint has t
    // = 0.75 and a share of about 0.84.
    float t = std::clamp((distancePastJoint + blend) / (2.0f * blend), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

BoneChain::BoneChain(std::vector<Vec3> joints, std::vector<uint8_t> bones, std::optional<uint8_t> parent, float blend,
                     Vec3 sideHint)
    : joints_(std::move(joints)), bones_(std::move(bones)), parent_(parent), blend_(blend), sideHint_(sideHint) {
    along_.push_back(0.0f);
    for (size_t k = 0; k + 1 < joints_.size(); ++k) {
        Vec3 step = joints_[k + 1] - joints_[k];
        // The floor keeps two coinciding joints from causing a division by zero.
        float length = std::max(glm::length(step), 1e-4f);
        directions_.push_back(step / length);
        along_.push_back(along_.back() + length);
    }
}

std::vector<TubeRing> BoneChain::Rings(const std::vector<ChainStation>& stations, float spacing) const {
    std::vector<TubeRing> rings;
    for (size_t i = 0; i < stations.size(); ++i) {
        const ChainStation& a = stations[i];
        rings.push_back(RingAt(a, Distance(a)));
        if (i + 1 == stations.size()) break;
        const ChainStation& b = stations[i + 1];
        float gap = Distance(b) - Distance(a);
        if (a.width <= 0.0f || b.width <= 0.0f) continue;  // the rounded end goes straight to its pole
        // A gap of 0.25 with a spacing of 0.1 needs two rings between, making three equal steps. A
        // gap of zero gives -1, so the loop adds none.
        int fill = static_cast<int>(std::ceil(gap / spacing)) - 1;
        for (int k = 1; k <= fill; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(fill + 1);
            // The offset can stay 0 because RingAt takes the position from the distance passed
            // beside the station.
            ChainStation between{a.joint, 0.0f, Mathf::Lerp(a.width, b.width, t), Mathf::Lerp(a.depth, b.depth, t), a.region,
                            Mathf::Lerp(a.lift, b.lift, t)};
            rings.push_back(RingAt(between, Mathf::Lerp(Distance(a), Distance(b), t)));
        }
    }
    return rings;
}

float BoneChain::Distance(const ChainStation& station) const { return along_[static_cast<size_t>(station.joint)] + station.offset; }

// A joint belongs to the segment that starts there. Distances before the chain or past its tip
// fall to the first or last segment, whose line RingAt then extends.
size_t BoneChain::SegmentAt(float s) const {
    size_t k = 0;
    while (k + 1 < directions_.size() && s >= along_[k + 1]) ++k;
    return k;
}

Vec3 BoneChain::DirectionAt(float s) const {
    size_t k = SegmentAt(s);
    Vec3 direction = directions_[k];
    if (k > 0) direction = glm::mix(directions_[k - 1], direction, SmoothShare(s - along_[k], blend_));
    if (k + 1 < directions_.size())
        direction = glm::mix(direction, directions_[k + 1], SmoothShare(s - along_[k + 1], blend_));
    return glm::normalize(direction);
}

BoneWeights BoneChain::WeightsAt(float s) const {
    size_t k = SegmentAt(s);
    // The joint ahead is tried first, so where two blends overlap only its pair of bones shares
    // the ring.
    if (k + 1 < bones_.size() && s > along_[k + 1] - blend_)
        return BoneWeights::Blend(bones_[k], bones_[k + 1], SmoothShare(s - along_[k + 1], blend_));
    if (k > 0 && s < along_[k] + blend_) return BoneWeights::Blend(bones_[k - 1], bones_[k], SmoothShare(s - along_[k], blend_));
    if (k == 0 && parent_ && s < blend_) return BoneWeights::Blend(*parent_, bones_[0], SmoothShare(s, blend_));
    return BoneWeights::Of(bones_[k]);
}

TubeRing BoneChain::RingAt(const ChainStation& station, float s) const {
    size_t k = SegmentAt(s);
    Vec3 direction = DirectionAt(s);
    TubeRing ring;
    // Taking away the hint's part along the chain leaves the square part, so the hint must not run
    // parallel to the chain.
    ring.side = glm::normalize(sideHint_ - direction * glm::dot(sideHint_, direction));
    ring.front = glm::cross(ring.side, direction);
    ring.centre = joints_[k] + directions_[k] * (s - along_[k]) + ring.front * station.lift;
    ring.width = station.width;
    ring.depth = station.depth;
    ring.region = station.region;
    ring.weights = WeightsAt(s);
    return ring;
}

}  // namespace hb
