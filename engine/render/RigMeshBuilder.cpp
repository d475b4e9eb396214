#include "engine/render/RigMeshBuilder.h"

#include "engine/math/Mathf.h"
#include "engine/render/RigRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace hb {

namespace {

constexpr std::array<std::string_view, kRigBoneCount> kBoneNames = {
    "Hips",          "Spine",         "Chest",         "Neck",         "Head",          "LeftShoulder", "LeftUpperArm",
    "LeftLowerArm",  "LeftHand",      "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg",
    "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot",
};

constexpr std::array<RigBone, kRigBoneCount> kParents = {
    RigBone::Hips,          RigBone::Hips,          RigBone::Spine,        RigBone::Chest,         RigBone::Neck,
    RigBone::Chest,         RigBone::LeftShoulder,  RigBone::LeftUpperArm, RigBone::LeftLowerArm,  RigBone::Chest,
    RigBone::RightShoulder, RigBone::RightUpperArm, RigBone::RightLowerArm, RigBone::Hips,         RigBone::LeftUpperLeg,
    RigBone::LeftLowerLeg,  RigBone::Hips,          RigBone::RightUpperLeg, RigBone::RightLowerLeg,
};

// Segments around a tube: enough for a smooth outline at the size a character fills the screen.
constexpr int kTorsoSegments = 18;
constexpr int kLimbSegments = 12;
constexpr int kShoeSegments = 10;
constexpr int kDetailSegments = 8;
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

uint8_t Index(RigBone bone) { return static_cast<uint8_t>(bone); }

struct BoneWeights {
    std::array<uint8_t, 4> bones{};
    Vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};

    static BoneWeights Of(RigBone bone) { return {{Index(bone), 0, 0, 0}, Vec4(1.0f, 0.0f, 0.0f, 0.0f)}; }
    // `share` of `to`, the rest of `from`.
    static BoneWeights Blend(RigBone from, RigBone to, float share) {
        if (share <= 0.0f) return Of(from);
        if (share >= 1.0f) return Of(to);
        return {{Index(from), Index(to), 0, 0}, Vec4(1.0f - share, share, 0.0f, 0.0f)};
    }
};

// A cross-section of a tube: an ellipse with half-axes `width` along `side` and `depth` along
// `front`. A ring of no size is the pole that closes the tube's end.
struct Ring {
    Vec3 centre{0.0f};
    Vec3 side{1.0f, 0.0f, 0.0f};
    Vec3 front{0.0f, 0.0f, 1.0f};
    float width = 0.0f;
    float depth = 0.0f;
    SkinRegion region = SkinRegion::Skin;
    BoneWeights weights;

    bool pole() const { return width <= 0.0f && depth <= 0.0f; }
};

// A cross-section of a limb's profile, `offset` metres along the chain past joint `joint`; its
// region colours the tube from here to the next cross-section. `lift` moves it along `front`.
struct Station {
    int joint = 0;
    float offset = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;
    SkinRegion region = SkinRegion::Skin;
    float lift = 0.0f;
};

float SmoothShare(float distancePastJoint, float blend) {
    float t = std::clamp((distancePastJoint + blend) / (2.0f * blend), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A chain of bones at rest: `joints` are where they start, and the last one the chain's tip;
// bones[k] moves the stretch from joints[k] to joints[k + 1], `parent` what lies before the first
// joint. Neighbouring bones share the rings within `blend` of the joint between them.
class Chain {
public:
    Chain(std::vector<Vec3> joints, std::vector<RigBone> bones, std::optional<RigBone> parent, float blend, Vec3 sideHint)
        : joints_(std::move(joints)), bones_(std::move(bones)), parent_(parent), blend_(blend), sideHint_(sideHint) {
        along_.push_back(0.0f);
        for (size_t k = 0; k + 1 < joints_.size(); ++k) {
            Vec3 step = joints_[k + 1] - joints_[k];
            float length = std::max(glm::length(step), 1e-4f);
            directions_.push_back(step / length);
            along_.push_back(along_.back() + length);
        }
    }

    std::vector<Ring> Rings(const std::vector<Station>& stations) const {
        std::vector<Ring> rings;
        for (size_t i = 0; i < stations.size(); ++i) {
            const Station& a = stations[i];
            rings.push_back(RingAt(a, Distance(a)));
            if (i + 1 == stations.size()) break;
            const Station& b = stations[i + 1];
            float gap = Distance(b) - Distance(a);
            if (a.width <= 0.0f || b.width <= 0.0f) continue;  // the rounded end goes straight to its pole
            int fill = static_cast<int>(std::ceil(gap / kRingSpacing)) - 1;
            for (int k = 1; k <= fill; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(fill + 1);
                Station between{a.joint, 0.0f, Mathf::Lerp(a.width, b.width, t), Mathf::Lerp(a.depth, b.depth, t), a.region,
                                Mathf::Lerp(a.lift, b.lift, t)};
                rings.push_back(RingAt(between, Mathf::Lerp(Distance(a), Distance(b), t)));
            }
        }
        return rings;
    }

private:
    float Distance(const Station& station) const { return along_[static_cast<size_t>(station.joint)] + station.offset; }

    size_t SegmentAt(float s) const {
        size_t k = 0;
        while (k + 1 < directions_.size() && s >= along_[k + 1]) ++k;
        return k;
    }

    Vec3 DirectionAt(float s) const {
        size_t k = SegmentAt(s);
        Vec3 direction = directions_[k];
        if (k > 0) direction = glm::mix(directions_[k - 1], direction, SmoothShare(s - along_[k], blend_));
        if (k + 1 < directions_.size())
            direction = glm::mix(direction, directions_[k + 1], SmoothShare(s - along_[k + 1], blend_));
        return glm::normalize(direction);
    }

    BoneWeights WeightsAt(float s) const {
        size_t k = SegmentAt(s);
        if (k + 1 < bones_.size() && s > along_[k + 1] - blend_)
            return BoneWeights::Blend(bones_[k], bones_[k + 1], SmoothShare(s - along_[k + 1], blend_));
        if (k > 0 && s < along_[k] + blend_) return BoneWeights::Blend(bones_[k - 1], bones_[k], SmoothShare(s - along_[k], blend_));
        if (k == 0 && parent_ && s < blend_) return BoneWeights::Blend(*parent_, bones_[0], SmoothShare(s, blend_));
        return BoneWeights::Of(bones_[k]);
    }

    Ring RingAt(const Station& station, float s) const {
        size_t k = SegmentAt(s);
        Vec3 direction = DirectionAt(s);
        Ring ring;
        ring.side = glm::normalize(sideHint_ - direction * glm::dot(sideHint_, direction));
        ring.front = glm::cross(ring.side, direction);
        ring.centre = joints_[k] + directions_[k] * (s - along_[k]) + ring.front * station.lift;
        ring.width = station.width;
        ring.depth = station.depth;
        ring.region = station.region;
        ring.weights = WeightsAt(s);
        return ring;
    }

    std::vector<Vec3> joints_;
    std::vector<RigBone> bones_;
    std::optional<RigBone> parent_;
    float blend_;
    Vec3 sideHint_;
    std::vector<Vec3> directions_;
    std::vector<float> along_;
};

// The mesh as it is put together, part by part.
class BodyMesh {
public:
    explicit BodyMesh(const RigMeshBuilder::RestPose& rest) : rest_(rest) {}

    const Vec3& rest(RigBone bone) const { return rest_[Index(bone)]; }

    // Joins the rings in order into a closed surface; poles close the ends, and an end that is a
    // ring is closed by a pole at its centre.
    void AddTube(std::vector<Ring> rings, int segments);

    // An ellipsoid on one bone: half-extents `along` its axis and `width`, `depth` across.
    void AddEllipsoid(const Vec3& centre, const Vec3& axis, const Vec3& sideHint, float along, float width, float depth,
                      SkinRegion region, RigBone bone);

    SkinnedMesh Finish();

private:
    uint16_t Emit(const Vec3& position, const Vec3& normal, const Ring& ring, SkinRegion region);

    const RigMeshBuilder::RestPose& rest_;
    SkinnedMesh mesh_;
};

void BodyMesh::AddTube(std::vector<Ring> rings, int segments) {
    if (!rings.front().pole()) {
        Ring pole = rings.front();
        pole.width = pole.depth = 0.0f;
        rings.insert(rings.begin(), pole);
    }
    if (!rings.back().pole()) {
        Ring pole = rings.back();
        pole.width = pole.depth = 0.0f;
        rings.push_back(pole);
    }
    // The surface as a grid of rings (a pole is a ring of one point), its normals from the faces.
    const size_t count = rings.size();
    std::vector<std::vector<Vec3>> points(count);
    for (size_t r = 0; r < count; ++r) {
        const Ring& ring = rings[r];
        if (ring.pole()) {
            points[r] = {ring.centre};
            continue;
        }
        for (int j = 0; j < segments; ++j) {
            float angle = 2.0f * Mathf::kPi * static_cast<float>(j) / static_cast<float>(segments);
            points[r].push_back(ring.centre + ring.side * (std::cos(angle) * ring.width) +
                                ring.front * (std::sin(angle) * ring.depth));
        }
    }
    std::vector<std::vector<Vec3>> normals(count);
    for (size_t r = 0; r < count; ++r) normals[r].assign(points[r].size(), Vec3(0.0f));
    auto slot = [&](size_t r, int j) { return static_cast<size_t>(j % segments) % points[r].size(); };
    auto eachTriangle = [&](auto&& visit) {
        for (size_t r = 0; r + 1 < count; ++r)
            for (int j = 0; j < segments; ++j) {
                const std::array<std::pair<size_t, size_t>, 4> quad = {
                    std::pair{r, slot(r, j)}, std::pair{r + 1, slot(r + 1, j)}, std::pair{r + 1, slot(r + 1, j + 1)},
                    std::pair{r, slot(r, j + 1)}};
                for (const auto& [a, b, c] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
                    const auto& pa = quad[static_cast<size_t>(a)];
                    const auto& pb = quad[static_cast<size_t>(b)];
                    const auto& pc = quad[static_cast<size_t>(c)];
                    if (pa == pb || pb == pc || pa == pc) continue;  // a corner at a pole
                    visit(r, pa, pb, pc);
                }
            }
    };
    eachTriangle([&](size_t, const auto& a, const auto& b, const auto& c) {
        Vec3 face = glm::cross(points[b.first][b.second] - points[a.first][a.second],
                               points[c.first][c.second] - points[a.first][a.second]);
        for (const auto& corner : {a, b, c}) normals[corner.first][corner.second] += face;
    });

    // A ring where the colour changes is written twice: once in the colour of the stretch before
    // it, once in that of the stretch after, at the same place with the same weights.
    std::vector<std::vector<uint16_t>> before(count);
    std::vector<std::vector<uint16_t>> after(count);
    for (size_t r = 0; r < count; ++r) {
        SkinRegion incoming = rings[r > 0 ? r - 1 : 0].region;
        SkinRegion outgoing = rings[r + 1 < count ? r : r - 1].region;
        for (size_t j = 0; j < points[r].size(); ++j) {
            Vec3 normal = glm::length(normals[r][j]) > 1e-12f ? glm::normalize(normals[r][j])
                                                              : glm::normalize(points[r][j] - rings[r].centre + Vec3(0.0f, 1e-6f, 0.0f));
            uint16_t in = Emit(points[r][j], normal, rings[r], incoming);
            before[r].push_back(in);
            after[r].push_back(incoming == outgoing ? in : Emit(points[r][j], normal, rings[r], outgoing));
        }
    }
    eachTriangle([&](size_t strip, const auto& a, const auto& b, const auto& c) {
        for (const auto& corner : {a, b, c})
            mesh_.indices.push_back(corner.first == strip ? after[corner.first][corner.second] : before[corner.first][corner.second]);
    });
}

void BodyMesh::AddEllipsoid(const Vec3& centre, const Vec3& axis, const Vec3& sideHint, float along, float width,
                            float depth, SkinRegion region, RigBone bone) {
    constexpr int kRings = 7;
    Vec3 side = glm::normalize(sideHint - axis * glm::dot(sideHint, axis));
    std::vector<Ring> rings;
    for (int k = 0; k <= kRings; ++k) {
        float angle = Mathf::kPi * (static_cast<float>(k) / kRings - 0.5f);
        Ring ring;
        ring.centre = centre + axis * (along * std::sin(angle));
        ring.side = side;
        ring.front = glm::cross(side, axis);
        float across = (k == 0 || k == kRings) ? 0.0f : std::cos(angle);
        ring.width = width * across;
        ring.depth = depth * across;
        ring.region = region;
        ring.weights = BoneWeights::Of(bone);
        rings.push_back(ring);
    }
    AddTube(std::move(rings), kDetailSegments);
}

uint16_t BodyMesh::Emit(const Vec3& position, const Vec3& normal, const Ring& ring, SkinRegion region) {
    SkinnedVertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.weights = ring.weights.weights;
    vertex.bones = ring.weights.bones;
    vertex.region = region;
    mesh_.vertices.push_back(vertex);
    return static_cast<uint16_t>(mesh_.vertices.size() - 1);
}

SkinnedMesh BodyMesh::Finish() {
    // How far each bone can be from the hips: the rest lengths of the bones between them.
    std::array<float, kRigBoneCount> chain{};
    for (int b = 1; b < kRigBoneCount; ++b) {
        auto bone = static_cast<RigBone>(b);
        RigBone parent = RigMeshBuilder::Parent(bone);
        chain[static_cast<size_t>(b)] = chain[Index(parent)] + glm::distance(rest(bone), rest(parent));
    }
    for (const SkinnedVertex& vertex : mesh_.vertices)
        for (int i = 0; i < 4; ++i) {
            if (vertex.weights[i] <= 0.0f) continue;
            size_t bone = vertex.bones[static_cast<size_t>(i)];
            mesh_.reach = std::max(mesh_.reach, chain[bone] + glm::distance(vertex.position, rest_[bone]));
        }
    for (int b = 0; b < kRigBoneCount; ++b) {
        mesh_.bones.emplace_back(kBoneNames[static_cast<size_t>(b)]);
        mesh_.inverseBind.push_back(glm::translate(Mat4(1.0f), -rest_[static_cast<size_t>(b)]));
    }
    return std::move(mesh_);
}

// Where the head's surface lies in front, `x` to the side and `up` above the head bone.
float FaceDepth(float x, float up) {
    float u = x / kHeadHalfWidth;
    float v = (up - kHeadCentre) / kHeadHalfHeight;
    return kHeadForward + kHeadHalfDepth * std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
}

// The head's cross-sections above the head bone (the torso chain's joint 4), the headwear's
// over them from the rim up.
void AddHeadStations(std::vector<Station>& stations, Headwear headwear) {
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
            for (float degrees : {24.0f, 36.0f, 48.0f, 60.0f, 72.0f, 82.0f, 90.0f}) ellipsoid(degrees, 0.0f, SkinRegion::Skin);
            break;
        case Headwear::Beanie:
            ellipsoid(rim, 0.0f, SkinRegion::HeadwearTrim);
            ellipsoid(rim, kHatThickness, SkinRegion::HeadwearTrim);
            for (float degrees : {rim + 9.0f, 45.0f, 58.0f, 70.0f, 80.0f}) ellipsoid(degrees, kHatThickness, SkinRegion::Headwear);
            ellipsoid(90.0f, kHatThickness + 0.012f, SkinRegion::Headwear);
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

void AddTorso(BodyMesh& body, Headwear headwear) {
    using B = RigBone;
    using R = SkinRegion;
    Vec3 up = glm::normalize(body.rest(B::Head) - body.rest(B::Neck));
    Chain chain({body.rest(B::Hips), body.rest(B::Spine), body.rest(B::Chest), body.rest(B::Neck), body.rest(B::Head),
                 body.rest(B::Head) + up * 0.3f},
                {B::Hips, B::Spine, B::Chest, B::Neck, B::Head}, std::nullopt, 0.03f, kRight);
    std::vector<Station> stations = {
        {0, -0.075f, 0.0f, 0.0f, R::Trousers},  {0, -0.065f, 0.09f, 0.065f, R::Trousers},
        {0, -0.04f, 0.145f, 0.094f, R::Trousers}, {0, -0.015f, 0.16f, 0.102f, R::Trousers},
        {0, 0.0f, 0.165f, 0.105f, R::Trousers},  {0, 0.06f, 0.16f, 0.1f, R::Trousers},
        // The belt, then the shirt, with a band across the chest.
        {1, 0.0f, 0.158f, 0.1f, R::Belt},        {1, 0.04f, 0.158f, 0.1f, R::Shirt},
        {1, 0.1f, 0.15f, 0.095f, R::Shirt},      {2, 0.0f, 0.163f, 0.1f, R::Shirt},
        {2, 0.08f, 0.185f, 0.11f, R::Shirt},     {2, 0.135f, 0.194f, 0.112f, R::Stripe},
        {2, 0.165f, 0.198f, 0.11f, R::Shirt},    {2, 0.2f, 0.2f, 0.1f, R::Shirt},
        // The shoulders slope in to the collar; the neck.
        {3, -0.025f, 0.17f, 0.085f, R::Shirt},   {3, -0.008f, 0.1f, 0.066f, R::Shirt},
        {3, 0.0f, 0.064f, 0.06f, R::Skin},       {3, 0.05f, 0.057f, 0.056f, R::Skin},
    };
    AddHeadStations(stations, headwear);
    body.AddTube(chain.Rings(stations), kTorsoSegments);
}

void AddFace(BodyMesh& body, Headwear headwear) {
    using R = SkinRegion;
    const Vec3 head = body.rest(RigBone::Head);
    auto onFace = [&](float x, float up, float inset) { return head + Vec3(x, up, FaceDepth(x, up) - inset); };
    for (float x : {-0.036f, 0.036f}) {
        body.AddEllipsoid(onFace(x, 0.112f, 0.006f), kForward, kRight, 0.011f, 0.017f, 0.011f, R::EyeWhite, RigBone::Head);
        body.AddEllipsoid(onFace(x, 0.112f, -0.003f), kForward, kRight, 0.004f, 0.007f, 0.008f, R::Eyes, RigBone::Head);
        Vec3 ear = head + Vec3(x > 0.0f ? kHeadHalfWidth - 0.004f : -kHeadHalfWidth + 0.004f, 0.1f, kHeadForward - 0.012f);
        body.AddEllipsoid(ear, kUp, kRight, 0.028f, 0.012f, 0.018f, R::Skin, RigBone::Head);
    }
    body.AddEllipsoid(onFace(0.0f, 0.078f, -0.004f), kForward, kRight, 0.018f, 0.013f, 0.022f, R::Skin, RigBone::Head);
    body.AddEllipsoid(onFace(0.0f, 0.04f, 0.002f), kForward, kRight, 0.006f, 0.024f, 0.006f, R::Lips, RigBone::Head);
    if (headwear == Headwear::PeakedCap) {
        Vec3 peak = glm::normalize(Vec3(0.0f, -0.18f, 1.0f));
        body.AddEllipsoid(onFace(0.0f, kHatRim, -0.025f), peak, kRight, 0.06f, 0.085f, 0.008f, R::HeadwearTrim, RigBone::Head);
    }
}

// One arm, from a rounded shoulder to the finger tips: sleeve to the wrist, then the hand, flat
// across the palm, with its thumb forward.
void AddArm(BodyMesh& body, RigBone upper, RigBone lower, RigBone hand) {
    using R = SkinRegion;
    Vec3 direction = glm::normalize(body.rest(hand) - body.rest(lower));
    // The rounded shoulder turns with the arm, a ball in its socket.
    Chain chain({body.rest(upper), body.rest(lower), body.rest(hand), body.rest(hand) + direction * 0.17f}, {upper, lower, hand},
                std::nullopt, 0.035f, kForward);
    body.AddTube(chain.Rings({
                     {0, -0.06f, 0.0f, 0.0f, R::Shirt},     {0, -0.05f, 0.035f, 0.035f, R::Shirt},
                     {0, -0.03f, 0.055f, 0.055f, R::Shirt}, {0, 0.0f, 0.062f, 0.062f, R::Shirt},
                     {0, 0.06f, 0.058f, 0.058f, R::Shirt},  {1, -0.06f, 0.05f, 0.048f, R::Shirt},
                     {1, 0.0f, 0.045f, 0.043f, R::Shirt},   {1, 0.06f, 0.047f, 0.045f, R::Shirt},
                     {2, -0.03f, 0.038f, 0.036f, R::Shirt}, {2, -0.012f, 0.041f, 0.039f, R::Shirt},
                     {2, -0.012f, 0.032f, 0.028f, R::Skin}, {2, 0.01f, 0.03f, 0.024f, R::Skin},
                     {2, 0.045f, 0.044f, 0.024f, R::Skin},  {2, 0.09f, 0.047f, 0.024f, R::Skin},
                     {2, 0.125f, 0.044f, 0.021f, R::Skin},  {2, 0.155f, 0.036f, 0.017f, R::Skin},
                     {3, 0.0f, 0.0f, 0.0f, R::Skin},
                 }),
                 kLimbSegments);
    Vec3 thumb = glm::normalize(direction * 0.6f + kForward * 0.8f);
    body.AddEllipsoid(body.rest(hand) + direction * 0.05f + kForward * 0.035f, thumb, kUp, 0.032f, 0.013f, 0.012f, R::Skin, hand);
}

// One leg, from a rounded hip to the ankle, and its shoe.
void AddLeg(BodyMesh& body, RigBone upper, RigBone lower, RigBone foot) {
    using R = SkinRegion;
    Vec3 direction = glm::normalize(body.rest(foot) - body.rest(lower));
    Chain chain({body.rest(upper), body.rest(lower), body.rest(foot), body.rest(foot) + direction * 0.03f}, {upper, lower, foot},
                RigBone::Hips, 0.05f, -kRight);
    body.AddTube(chain.Rings({
                     {0, -0.07f, 0.0f, 0.0f, R::Trousers},   {0, -0.055f, 0.05f, 0.05f, R::Trousers},
                     {0, -0.025f, 0.08f, 0.085f, R::Trousers}, {0, 0.05f, 0.085f, 0.088f, R::Trousers},
                     {0, 0.2f, 0.075f, 0.078f, R::Trousers},  {1, -0.08f, 0.062f, 0.064f, R::Trousers},
                     {1, 0.0f, 0.058f, 0.062f, R::Trousers, 0.005f}, {1, 0.1f, 0.058f, 0.062f, R::Trousers},
                     {1, 0.25f, 0.048f, 0.05f, R::Trousers},  {2, -0.06f, 0.047f, 0.049f, R::Trousers},
                     {2, 0.0f, 0.045f, 0.047f, R::Trousers},  {3, 0.0f, 0.0f, 0.0f, R::Trousers},
                 }),
                 kLimbSegments);

    // The shoe, heel to toe, its sole flat kSoleBelowAnkle below the ankle.
    Vec3 ankle = body.rest(foot);
    Chain shoe({ankle + Vec3(0.0f, 0.0f, -0.07f), ankle + Vec3(0.0f, 0.0f, 0.195f)}, {foot}, std::nullopt, 0.01f, kRight);
    std::vector<Station> stations;
    const std::array<Vec3, 10> profile = {{{0.0f, 0.0f, 0.022f},
                                          {0.008f, 0.036f, 0.028f},
                                          {0.025f, 0.046f, 0.042f},
                                          {0.055f, 0.05f, 0.052f},
                                          {0.1f, 0.052f, 0.048f},
                                          {0.15f, 0.053f, 0.04f},
                                          {0.2f, 0.05f, 0.032f},
                                          {0.235f, 0.042f, 0.026f},
                                          {0.255f, 0.03f, 0.018f},
                                          {0.265f, 0.0f, 0.018f}}};
    for (const Vec3& at : profile) {
        // front points down along the shoe: lifting by (sole depth - half-height) sets the sole.
        float halfHeight = at.z;
        float width = at.y;
        stations.push_back({0, at.x, width, width > 0.0f ? halfHeight : 0.0f, R::Shoes, RigMeshBuilder::kSoleBelowAnkle - halfHeight});
    }
    body.AddTube(shoe.Rings(stations), kShoeSegments);
}

}  // namespace

std::string_view RigMeshBuilder::BoneName(RigBone bone) { return kBoneNames[Index(bone)]; }

RigBone RigMeshBuilder::Parent(RigBone bone) { return kParents[Index(bone)]; }

SkinnedMesh RigMeshBuilder::Build(const RestPose& rest, Headwear headwear) {
    using B = RigBone;
    BodyMesh body(rest);
    AddTorso(body, headwear);
    AddFace(body, headwear);
    AddArm(body, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand);
    AddArm(body, B::RightUpperArm, B::RightLowerArm, B::RightHand);
    AddLeg(body, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot);
    AddLeg(body, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot);
    return body.Finish();
}

}  // namespace hb
