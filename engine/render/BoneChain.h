#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/SkinnedMeshBuilder.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace hb {

// A cross-section of a limb's profile, `offset` metres along the chain past joint `joint`; its
// region colours the tube from here to the next cross-section. `lift` moves it along the ring's
// front. A cross-section of no size is the tube's pole.
struct ChainStation {
    int joint = 0;
    float offset = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;
    SkinRegion region = SkinRegion::Skin;
    float lift = 0.0f;
};

// A chain of bones at rest, which a limb's tube is swept along: `joints` are where the bones
// start, the last one the chain's tip; bones[k] moves the stretch from joints[k] to
// joints[k + 1], `parent` (if any) what lies before the first joint. Neighbouring bones share the
// rings within `blend` of the joint between them, smoothly, so the limb bends there without a
// crease. A ring's side axis is `sideHint` made square to the chain.
class BoneChain {
public:
    BoneChain(std::vector<Vec3> joints, std::vector<uint8_t> bones, std::optional<uint8_t> parent, float blend,
              Vec3 sideHint);

    // A ring at every cross-section, and more between them so that none lies further than
    // `spacing` from the next (none between a pole and its neighbour).
    std::vector<TubeRing> Rings(const std::vector<ChainStation>& stations, float spacing) const;

private:
    float Distance(const ChainStation& station) const;
    size_t SegmentAt(float s) const;
    Vec3 DirectionAt(float s) const;
    BoneWeights WeightsAt(float s) const;
    TubeRing RingAt(const ChainStation& station, float s) const;

    std::vector<Vec3> joints_;
    std::vector<uint8_t> bones_;
    std::optional<uint8_t> parent_;
    float blend_;
    Vec3 sideHint_;
    std::vector<Vec3> directions_;
    std::vector<float> along_;
};

}  // namespace hb
