#include "engine/render/RigMeshBuilder.h"

#include "engine/math/Mathf.h"
#include "engine/render/BoneChain.h"
#include "engine/render/RigRenderer.h"
#include "engine/render/SkinnedMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace hb {

namespace {

// Segments around a tube: enough for a smooth outline at the size a character fills the screen.
constexpr int kTorsoSegments = 18;
constexpr int kLimbSegments = 12;
constexpr int kShoeSegments = 10;
// Rings are added between a profile's cross-sections so that none lies further apart than this.
constexpr float kRingSpacing = 0.045f;

// The head: an ellipsoid above the head bone (half-width, half-height, half-depth), a little
// forward of the neck.
constexpr float kHeadCentre = 0.1f;
constexpr float kHeadHalfWidth = 0.098f;
constexpr float kHeadHalfHeight = 0.12f;
constexpr float kHeadHalfDepth = 0.106f;
constexpr float kHeadForward = 0.012f;
constexpr float kHatRim = 0.145f;  // above the head bone, clear of the brows
constexpr float kHatThickness = 0.013f;

uint8_t Index(HumanBodyBones bone) { return static_cast<uint8_t>(bone); }

std::vector<uint8_t> Indices(std::initializer_list<HumanBodyBones> bones) {
    std::vector<uint8_t> indices;
    for (HumanBodyBones bone : bones) indices.push_back(Index(bone));
    return indices;
}

// The humanoid's rest pose and the mesh being made over it.
struct Body {
    const RigMeshBuilder::RestPose& rest;
    SkinnedMeshBuilder mesh;

    const Vec3& at(HumanBodyBones bone) const { return rest[Index(bone)]; }
};

// Where the head's surface lies in front, `x` to the side and `up` above the head bone.
float FaceDepth(float x, float up) {
    float u = x / kHeadHalfWidth;
    float v = (up - kHeadCentre) / kHeadHalfHeight;
    return kHeadForward + kHeadHalfDepth * std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
}

// The head's cross-sections above the head bone (the torso chain's joint 4), the headwear's
// over them from the rim up.
void AddHeadStations(std::vector<ChainStation>& stations, Headwear headwear) {
    constexpr int kHead = 4;
    auto ellipsoid = [&](float degrees, float grow, SkinRegion region) {
        float angle = degrees * Mathf::kDeg2Rad;
        float across = std::cos(angle);
        stations.push_back({kHead, kHeadCentre + (kHeadHalfHeight + grow) * std::sin(angle),
                            kHeadHalfWidth * across + grow, kHeadHalfDepth * across + grow, region, kHeadForward});
    };
    const float rim = std::asin((kHatRim - kHeadCentre) / kHeadHalfHeight) * Mathf::kRad2Deg;
    for (float degrees : {-55.0f, -40.0f, -20.0f, 0.0f, 12.0f}) ellipsoid(degrees, 0.0f, SkinRegion::Skin);
    switch (headwear) {
        case Headwear::None:
        case Headwear::Beanie:  // a shell over the whole head (AddFace)
            for (float degrees : {24.0f, 36.0f, 48.0f, 60.0f, 72.0f, 82.0f, 90.0f}) ellipsoid(degrees, 0.0f, SkinRegion::Skin);
            break;
        case Headwear::PeakedCap: {
            ellipsoid(rim, 0.0f, SkinRegion::HeadwearTrim);
            ellipsoid(rim, kHatThickness, SkinRegion::HeadwearTrim);
            ellipsoid(rim + 11.0f, kHatThickness, SkinRegion::Headwear);
            // The crown widens a little to a flat top.
            float top = kHeadCentre + kHeadHalfHeight + 0.008f;
            stations.push_back({kHead, top - 0.03f, kHeadHalfWidth + 0.018f, kHeadHalfDepth + 0.022f, SkinRegion::Headwear, kHeadForward});
            stations.push_back({kHead, top, kHeadHalfWidth + 0.012f, kHeadHalfDepth + 0.016f, SkinRegion::Headwear, kHeadForward});
            stations.push_back({kHead, top + 0.002f, 0.0f, 0.0f, SkinRegion::Headwear, kHeadForward});
            break;
        }
    }
}

void AddTorso(Body& body, Headwear headwear) {
    using B = HumanBodyBones;
    using R = SkinRegion;
    Vec3 up = glm::normalize(body.at(B::Head) - body.at(B::Neck));
    BoneChain chain({body.at(B::Hips), body.at(B::Spine), body.at(B::Chest), body.at(B::Neck), body.at(B::Head),
                 body.at(B::Head) + up * 0.3f},
                Indices({B::Hips, B::Spine, B::Chest, B::Neck, B::Head}), std::nullopt, 0.03f, kRight);
    std::vector<ChainStation> stations = {
        {0, -0.075f, 0.0f, 0.0f, R::Trousers},  {0, -0.065f, 0.09f, 0.065f, R::Trousers},
        {0, -0.04f, 0.145f, 0.094f, R::Trousers}, {0, -0.015f, 0.16f, 0.102f, R::Trousers},
        {0, 0.0f, 0.165f, 0.105f, R::Trousers},  {0, 0.06f, 0.16f, 0.1f, R::Trousers},
        // The belt, then the shirt, with a band across the chest.
        {1, 0.0f, 0.158f, 0.1f, R::Belt},        {1, 0.04f, 0.158f, 0.1f, R::Shirt},
        {1, 0.1f, 0.15f, 0.095f, R::Shirt},      {2, 0.0f, 0.163f, 0.1f, R::Shirt},
        {2, 0.08f, 0.185f, 0.11f, R::Shirt},     {2, 0.135f, 0.194f, 0.112f, R::Stripe},
        {2, 0.165f, 0.198f, 0.11f, R::Shirt},    {2, 0.2f, 0.2f, 0.1f, R::Shirt},
        // The shoulders slope in to the collar; the neck.
        {3, -0.025f, 0.185f, 0.09f, R::Shirt},   {3, -0.008f, 0.11f, 0.068f, R::Shirt},
        {3, 0.0f, 0.07f, 0.064f, R::Skin},       {3, 0.05f, 0.063f, 0.06f, R::Skin},
    };
    AddHeadStations(stations, headwear);
    body.mesh.AddTube(chain.Rings(stations, kRingSpacing), kTorsoSegments);
}

void AddFace(Body& body, Headwear headwear) {
    using R = SkinRegion;
    const Vec3 head = body.at(HumanBodyBones::Head);
    auto onFace = [&](float x, float up, float inset) { return head + Vec3(x, up, FaceDepth(x, up) - inset); };
    for (float x : {-0.036f, 0.036f}) {
        body.mesh.AddEllipsoid(onFace(x, 0.112f, 0.006f), kForward, kRight, 0.011f, 0.017f, 0.011f, R::EyeWhite, Index(HumanBodyBones::Head));
        body.mesh.AddEllipsoid(onFace(x, 0.112f, -0.003f), kForward, kRight, 0.004f, 0.007f, 0.008f, R::Eyes, Index(HumanBodyBones::Head));
        Vec3 ear = head + Vec3(x > 0.0f ? kHeadHalfWidth - 0.004f : -kHeadHalfWidth + 0.004f, 0.1f, kHeadForward - 0.012f);
        body.mesh.AddEllipsoid(ear, kUp, kRight, 0.028f, 0.012f, 0.018f, R::Skin, Index(HumanBodyBones::Head));
    }
    body.mesh.AddEllipsoid(onFace(0.0f, 0.078f, -0.004f), kForward, kRight, 0.018f, 0.013f, 0.022f, R::Skin, Index(HumanBodyBones::Head));
    body.mesh.AddEllipsoid(onFace(0.0f, 0.04f, 0.002f), kForward, kRight, 0.006f, 0.024f, 0.006f, R::Lips, Index(HumanBodyBones::Head));
    if (headwear == Headwear::Beanie) {
        // Set back on the head, so that it comes down over the nape and stays clear of the brows.
        body.mesh.AddEllipsoid(head + Vec3(0.0f, 0.155f, kHeadForward - 0.022f), kUp, kRight, 0.092f, kHeadHalfWidth + 0.01f,
                               kHeadHalfDepth + 0.02f, R::Headwear, Index(HumanBodyBones::Head), 10, 18);
    }
    if (headwear == Headwear::PeakedCap) {
        Vec3 peak = glm::normalize(Vec3(0.0f, -0.18f, 1.0f));
        body.mesh.AddEllipsoid(onFace(0.0f, kHatRim, -0.025f), peak, kRight, 0.06f, 0.085f, 0.008f, R::HeadwearTrim, Index(HumanBodyBones::Head));
    }
}

// A finger or thumb: a tube of `segments` joints from `knuckle`, each `lengths[k]` long and bent
// `curl[k]` degrees more towards the palm than the one before, tapering from `radius`.
struct Digit {
    Vec3 knuckle;
    Vec3 direction;
    std::array<float, 3> lengths;
    std::array<float, 3> curl;
    float radius;
};

void AddDigit(Body& body, const Digit& digit, const Vec3& palm, const Vec3& across, HumanBodyBones hand) {
    constexpr int kSegments = 6;
    auto ring = [&](const Vec3& centre, const Vec3& along, float radius) {
        TubeRing at;
        at.centre = centre;
        at.side = glm::normalize(across - along * glm::dot(across, along));
        at.front = glm::cross(at.side, along);
        at.width = radius;
        at.depth = radius * 0.9f;
        at.region = SkinRegion::Skin;
        at.weights = BoneWeights::Of(Index(hand));
        return at;
    };
    std::vector<TubeRing> rings;
    Vec3 along = digit.direction;
    Vec3 at = digit.knuckle;
    float radius = digit.radius;
    for (size_t k = 0; k < digit.lengths.size(); ++k) {
        float angle = digit.curl[k] * Mathf::kDeg2Rad;
        along = glm::normalize(along * std::cos(angle) + palm * std::sin(angle));
        rings.push_back(ring(at, along, radius));
        at += along * digit.lengths[k];
        radius *= 0.9f;
    }
    rings.push_back(ring(at - along * radius * 0.5f, along, radius));
    TubeRing tip = ring(at + along * radius * 0.4f, along, 0.0f);
    tip.depth = 0.0f;
    rings.push_back(tip);
    body.mesh.AddTube(std::move(rings), kSegments);
}

// The hand, relaxed: a palm as wide as the cuff, four fingers that curl a little towards the
// palm and a thumb along its inner edge. At rest the arms stand out straight with the palms
// down and the thumbs forward, so that hanging at the sides the palms face the thighs.
void AddHand(Body& body, HumanBodyBones hand, const Vec3& direction) {
    const Vec3 wrist = body.at(hand);
    const Vec3 palm = -kUp;
    const Vec3 across = kForward;
    struct Finger {
        float offset;  // across the palm from its middle, thumb side positive
        float length;
    };
    for (const Finger& finger : {Finger{0.03f, 0.082f}, Finger{0.01f, 0.09f}, Finger{-0.01f, 0.085f}, Finger{-0.029f, 0.068f}}) {
        Digit digit{wrist + direction * 0.085f + across * finger.offset + palm * 0.004f, direction,
                    {finger.length * 0.45f, finger.length * 0.32f, finger.length * 0.23f}, {8.0f, 22.0f, 16.0f}, 0.0098f};
        AddDigit(body, digit, palm, across, hand);
    }
    Vec3 thumb = glm::normalize(direction * 0.55f + across * 0.65f + palm * 0.35f);
    Digit digit{wrist + direction * 0.02f + across * 0.026f + palm * 0.008f, thumb, {0.035f, 0.03f, 0.024f},
                {0.0f, 18.0f, 14.0f}, 0.0125f};
    AddDigit(body, digit, glm::normalize(palm - across * 0.5f), kUp, hand);
}

// One arm, from a rounded shoulder to the knuckles: sleeve to the wrist, then the palm, flat
// across, and its fingers and thumb (AddHand).
void AddArm(Body& body, HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones hand) {
    using R = SkinRegion;
    Vec3 direction = glm::normalize(body.at(hand) - body.at(lower));
    // The rounded shoulder turns with the arm, a ball in its socket.
    BoneChain chain({body.at(upper), body.at(lower), body.at(hand), body.at(hand) + direction * 0.11f},
                    Indices({upper, lower, hand}), std::nullopt, 0.035f, kForward);
    const std::vector<ChainStation> profile = {
        {0, -0.09f, 0.0f, 0.0f, R::Shirt},     {0, -0.075f, 0.032f, 0.032f, R::Shirt},
        {0, -0.045f, 0.05f, 0.05f, R::Shirt},  {0, 0.0f, 0.056f, 0.056f, R::Shirt},
        {0, 0.06f, 0.056f, 0.056f, R::Shirt},  {1, -0.06f, 0.05f, 0.048f, R::Shirt},
        {1, 0.0f, 0.045f, 0.043f, R::Shirt},   {1, 0.06f, 0.047f, 0.045f, R::Shirt},
        {2, -0.03f, 0.038f, 0.036f, R::Shirt}, {2, -0.012f, 0.041f, 0.039f, R::Shirt},
        {2, -0.012f, 0.032f, 0.027f, R::Skin}, {2, 0.01f, 0.033f, 0.025f, R::Skin},
        {2, 0.04f, 0.043f, 0.022f, R::Skin},   {2, 0.07f, 0.046f, 0.021f, R::Skin},
        {2, 0.092f, 0.043f, 0.018f, R::Skin},  {3, 0.0f, 0.0f, 0.0f, R::Skin},
    };
    body.mesh.AddTube(chain.Rings(profile, kRingSpacing), kLimbSegments);
    AddHand(body, hand, direction);
}

// One leg, from a rounded hip to the ankle, and its shoe.
void AddLeg(Body& body, HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones foot) {
    using R = SkinRegion;
    Vec3 direction = glm::normalize(body.at(foot) - body.at(lower));
    BoneChain chain({body.at(upper), body.at(lower), body.at(foot), body.at(foot) + direction * 0.03f},
                    Indices({upper, lower, foot}), Index(HumanBodyBones::Hips), 0.05f, -kRight);
    const std::vector<ChainStation> profile = {
        {0, -0.07f, 0.0f, 0.0f, R::Trousers},   {0, -0.055f, 0.05f, 0.05f, R::Trousers},
        {0, -0.025f, 0.08f, 0.085f, R::Trousers}, {0, 0.05f, 0.085f, 0.088f, R::Trousers},
        {0, 0.2f, 0.075f, 0.078f, R::Trousers},  {1, -0.08f, 0.062f, 0.064f, R::Trousers},
        {1, 0.0f, 0.058f, 0.062f, R::Trousers, 0.005f}, {1, 0.1f, 0.058f, 0.062f, R::Trousers},
        {1, 0.25f, 0.048f, 0.05f, R::Trousers},  {2, -0.06f, 0.047f, 0.049f, R::Trousers},
        {2, 0.0f, 0.045f, 0.047f, R::Trousers},  {3, 0.0f, 0.0f, 0.0f, R::Trousers},
    };
    body.mesh.AddTube(chain.Rings(profile, kRingSpacing), kLimbSegments);

    // The shoe, heel to toe, its sole flat kSoleBelowAnkle below the ankle. Along the shoe the
    // rings' front points down, so each is lifted by the sole's depth less its half-height.
    struct Section {
        float fromHeel;
        float halfWidth;
        float halfHeight;
    };
    const Section sections[] = {{0.0f, 0.0f, 0.022f},      {0.008f, 0.036f, 0.028f}, {0.025f, 0.046f, 0.042f},
                                {0.055f, 0.05f, 0.052f},   {0.1f, 0.052f, 0.048f},   {0.15f, 0.053f, 0.04f},
                                {0.2f, 0.05f, 0.032f},     {0.235f, 0.042f, 0.026f}, {0.255f, 0.03f, 0.018f},
                                {0.265f, 0.0f, 0.018f}};
    Vec3 ankle = body.at(foot);
    BoneChain shoe({ankle + Vec3(0.0f, 0.0f, -0.07f), ankle + Vec3(0.0f, 0.0f, 0.195f)}, Indices({foot}), std::nullopt, 0.01f,
                   kRight);
    std::vector<ChainStation> stations;
    for (const Section& section : sections) {
        float halfHeight = section.halfWidth > 0.0f ? section.halfHeight : 0.0f;
        stations.push_back({0, section.fromHeel, section.halfWidth, halfHeight, R::Shoes,
                            RigMeshBuilder::kSoleBelowAnkle - section.halfHeight});
    }
    body.mesh.AddTube(shoe.Rings(stations, kRingSpacing), kShoeSegments);
}

}  // namespace

SkinnedMesh RigMeshBuilder::Build(const RestPose& rest, Headwear headwear) {
    using B = HumanBodyBones;
    Body body{rest, {}};
    AddTorso(body, headwear);
    AddFace(body, headwear);
    AddArm(body, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand);
    AddArm(body, B::RightUpperArm, B::RightLowerArm, B::RightHand);
    AddLeg(body, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot);
    AddLeg(body, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot);

    // A parent comes before its children in HumanBodyBones.
    std::vector<std::string> names;
    std::vector<float> fromRoot(kHumanBoneCount, 0.0f);
    for (int b = 0; b < kHumanBoneCount; ++b) {
        auto bone = static_cast<HumanBodyBones>(b);
        names.emplace_back(HumanBoneName(bone));
        if (std::optional<HumanBodyBones> parent = HumanBoneParent(bone))
            fromRoot[static_cast<size_t>(b)] = fromRoot[Index(*parent)] + glm::distance(body.at(bone), body.at(*parent));
    }
    return body.mesh.Finish(std::move(names), std::vector<Vec3>(rest.begin(), rest.end()), fromRoot);
}

}  // namespace hb
