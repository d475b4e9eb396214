/*
 * Checks the skinned body that RigRenderer::Pose gives for a rig: that its surface is closed and
 * faces outwards, that its weights name real bones, and that it follows them when they move. A
 * pose holds the mesh, a skinning matrix per bone and a palette of colours; Posed runs the
 * vertices through the matrices on the CPU, and the tests measure the points. The bones come from
 * a PlayerScenario that has run some frames, or from RestRig, where they stay still until a test
 * turns them. After changing a bone or a field, a test calls Pose again to see the effect.
 */
#include "engine/animation/Animator.h"
#include "engine/render/RigMeshBuilder.h"
#include "engine/render/RigRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/Texture2D.h"
#include "tests/controller/PlayerScenario.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace hb::test {
namespace {

RigRenderer& PlayerLook(PlayerScenario& game) { return *game.player().GetComponent<RigRenderer>(); }

// Searches everything below `from`, but not `from` itself. The recursion ends at transforms
// without children, where any_of gives false.
bool HasBone(const Transform& from, const std::string& name) {
    return std::any_of(from.children().begin(), from.children().end(),
                       [&](const Transform* child) { return child->gameObject().name == name || HasBone(*child, name); });
}

// Keeps the order of the mesh's vertices, so the same index means the same vertex in two poses of
// one mesh. The elbow test relies on that.
std::vector<Vec3> Posed(const SkinnedPose& pose) {
    std::vector<Vec3> points;
    for (const SkinnedVertex& vertex : pose.mesh->vertices) points.push_back(SkinnedMesh::SkinnedPosition(vertex, pose.skinning));
    return points;
}

// A bone that the mesh lacks gives bones.size(), one past the last valid index, and no error.
size_t BoneIndex(const SkinnedMesh& mesh, HumanBodyBones bone) {
    auto found = std::find(mesh.bones.begin(), mesh.bones.end(), HumanBoneName(bone));
    return static_cast<size_t>(found - mesh.bones.begin());
}

// The share of a vertex's weight that `bones` carry.
float WeightOn(const SkinnedVertex& vertex, const std::vector<size_t>& bones) {
    float share = 0.0f;
    // A vertex has four slots. An unused one has weight 0 and adds nothing, whichever bone it
    // names.
    for (int i = 0; i < 4; ++i)
        if (std::find(bones.begin(), bones.end(), vertex.bones[static_cast<size_t>(i)]) != bones.end()) share += vertex.weights[i];
    return share;
}

// The palette has one texel of four bytes per region, in the order of the enum, so region 2 is
// read from bytes 8 to 11. The stored bytes are rounded, so the result equals the colour field
// only to within a step of 1/255.
Vec4 Texel(const Texture2D& palette, SkinRegion region) {
    const uint8_t* p = &palette.pixels()[static_cast<size_t>(region) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// The mesh's surfaces with coincident vertices joined: the parts it is made of, and whether each
// is closed, wound the same way throughout and facing out.
class Surfaces {
public:
    // Joining is needed because a mesh may repeat a position, for instance to give it two normals.
    // By raw indices, the triangles on either side of such a seam would share no edge, and a
    // closed surface would look open. Positions must be equal to the last bit to be joined.
    explicit Surfaces(const SkinnedMesh& mesh) {
        std::map<std::tuple<float, float, float>, size_t> welded;
        for (const SkinnedVertex& vertex : mesh.vertices) {
            auto key = std::make_tuple(vertex.position.x, vertex.position.y, vertex.position.z);
            // emplace keeps the earlier number when the position is already known, so `at` is
            // right in both cases. Positions A, B, A, C give the points 0, 1, 0, 2 and three
            // entries in positions_.
            auto [at, added] = welded.emplace(key, positions_.size());
            if (added) positions_.push_back(vertex.position);
            point_.push_back(at->second);
        }
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            triangles_.push_back({point_[mesh.indices[i]], point_[mesh.indices[i + 1]], point_[mesh.indices[i + 2]]});
    }

    // Each edge of every triangle meets exactly one other triangle, which runs along it the
    // other way: no holes, no flipped faces.
    std::string OpenOrFlippedEdge() const {
        // Counts directed edges: triangle (0, 1, 2) gives 0 to 1, 1 to 2 and 2 to 0. Its neighbour
        // across the first edge must run 1 to 0, so each direction turns up once. A count of 2
        // means two triangles run the same way, as when one is flipped; a missing opposite is a
        // hole.
        std::map<std::pair<size_t, size_t>, int> edges;
        for (const auto& t : triangles_)
            for (int k = 0; k < 3; ++k) ++edges[{t[static_cast<size_t>(k)], t[static_cast<size_t>((k + 1) % 3)]}];
        for (const auto& [edge, count] : edges) {
            auto back = edges.find({edge.second, edge.first});
            if (count != 1 || back == edges.end() || back->second != 1) {
                // Only the first bad edge is reported, by the place where it starts. An empty
                // string means there is none.
                Vec3 a = positions_[edge.first];
                return "edge from (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " + std::to_string(a.z) +
                       ") is used " + std::to_string(count) + " times, the other way " +
                       std::to_string(back == edges.end() ? 0 : back->second);
            }
        }
        return "";
    }

    // The volume each connected part encloses, positive when its faces point out.
    std::vector<float> Volumes() const {
        // Union-find over the joined positions: each begins as a group of its own, and each
        // triangle merges the groups of its corners.
        std::vector<size_t> group(positions_.size());
        std::iota(group.begin(), group.end(), 0u);
        // Follows the links to the position that points to itself. On the way it links each
        // position it visits to its grandparent, which shortens later searches, so looking up a
        // root also writes to `group`.
        auto root = [&](size_t p) {
            while (group[p] != p) p = group[p] = group[group[p]];
            return p;
        };
        for (const auto& t : triangles_) {
            // Root is linked to root, so that whole groups merge. Linking the corner itself would
            // move it alone and leave the rest of its old group behind.
            group[root(t[1])] = root(t[0]);
            group[root(t[2])] = root(t[0]);
        }
        // Each triangle spans a tetrahedron with the origin, of signed volume a · (b × c) / 6.
        // Over a closed part, whatever lies outside it cancels out, so the sum does not depend on
        // where the part is: a unit cube gives 1 with its faces outwards and -1 with them inwards.
        // Positions that no triangle uses get no entry.
        std::map<size_t, float> volumes;
        for (const auto& t : triangles_)
            volumes[root(t[0])] += glm::dot(positions_[t[0]], glm::cross(positions_[t[1]], positions_[t[2]])) / 6.0f;
        std::vector<float> out;
        for (const auto& [part, volume] : volumes) out.push_back(volume);
        return out;
    }

    // Looks at joined points, so it also finds triangles whose three indices differ but whose
    // corners coincide. The edge check can miss these: a lone (a, b, b) gives a to b, b to b and b
    // to a, each with its opposite.
    size_t degenerate() const {
        return static_cast<size_t>(std::count_if(triangles_.begin(), triangles_.end(), [](const auto& t) {
            return t[0] == t[1] || t[1] == t[2] || t[0] == t[2];
        }));
    }

private:
    std::vector<Vec3> positions_;
    // For each vertex of the mesh, its number in positions_.
    std::vector<size_t> point_;
    // Corners as numbers in positions_, in the mesh's own winding.
    std::vector<std::array<size_t, 3>> triangles_;
};

TEST(RigSkinTest, EveryHeadwearGivesAClosedOutwardMeshWeightedToTheRigsBones) {
    auto game = PlayerScenario::OnTestRange("");
    ASSERT_TRUE(game->loaded());
    game->Frames(2);
    RigRenderer& look = PlayerLook(*game);
    for (Headwear headwear : {Headwear::None, Headwear::Beanie, Headwear::PeakedCap}) {
        SCOPED_TRACE(testing::Message() << "headwear " << static_cast<int>(headwear));
        look.headwear = headwear;
        std::shared_ptr<const SkinnedPose> pose = look.Pose();
        ASSERT_TRUE(pose);
        const SkinnedMesh& mesh = *pose->mesh;
        // Names, inverse binds and skinning matrices are parallel arrays, so one bone index has to
        // be valid in all three.
        ASSERT_EQ(mesh.bones.size(), static_cast<size_t>(kHumanBoneCount));
        ASSERT_EQ(mesh.inverseBind.size(), mesh.bones.size());
        ASSERT_EQ(pose->skinning.size(), mesh.bones.size());
        for (const std::string& bone : mesh.bones) EXPECT_TRUE(HasBone(game->player().transform(), bone)) << bone;
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        ASSERT_FALSE(mesh.indices.empty());
        // Asserted rather than expected, because the loops below and Surfaces use the indices
        // unchecked.
        for (uint16_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());

        for (const SkinnedVertex& vertex : mesh.vertices) {
            float sum = 0.0f;
            for (int i = 0; i < 4; ++i) {
                ASSERT_GE(vertex.weights[i], 0.0f);
                // A slot without weight may name any bone, so only those that pull on the vertex
                // are checked.
                if (vertex.weights[i] > 0.0f) {
                    ASSERT_LT(vertex.bones[static_cast<size_t>(i)], mesh.bones.size());
                }
                sum += vertex.weights[i];
            }
            // In linear blend skinning a sum other than 1 scales the point about the origin: with
            // 0.9, a head at 2 m would be drawn at 1.8 m.
            ASSERT_NEAR(sum, 1.0f, 1e-5f);
            ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f);
            ASSERT_LT(static_cast<int>(vertex.region), kSkinRegionCount);
        }
        // A triangle never spans two colours: the palette's neighbours would bleed into it.
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            SkinRegion region = mesh.vertices[mesh.indices[i]].region;
            ASSERT_EQ(mesh.vertices[mesh.indices[i + 1]].region, region) << "triangle " << i / 3;
            ASSERT_EQ(mesh.vertices[mesh.indices[i + 2]].region, region) << "triangle " << i / 3;
        }

        Surfaces surfaces(mesh);
        EXPECT_EQ(surfaces.degenerate(), 0u);
        EXPECT_EQ(surfaces.OpenOrFlippedEdge(), "");
        for (float volume : surfaces.Volumes()) EXPECT_GT(volume, 0.0f) << "a part faces inwards";

        // Every vertex lies within the reach that the renderer culls by.
        for (const Vec3& point : Posed(*pose)) ASSERT_LE(glm::distance(point, pose->centre), pose->radius);
    }
}

// A rig standing in the rest pose, built bone by bone as the humanoid rig's template has it.
class RestRig {
public:
    RestRig() {
        struct Bone {
            const char* name;
            const char* parent;
            Vec3 position;
        };
        // Positions are relative to the parent and add up along the chain: the left foot is at a
        // height of 1 - 0.05 - 0.45 - 0.45 = 0.05, the left elbow at x = -0.05 - 0.12 - 0.28 =
        // -0.45. A parent must come before its children, since its path is looked up while the
        // table is being worked through.
        const Bone bones[] = {
            {"Hips", "", {0, 1, 0}},
            {"LeftUpperLeg", "Hips", {-0.1f, -0.05f, 0}},   {"LeftLowerLeg", "LeftUpperLeg", {0, -0.45f, 0}},
            {"LeftFoot", "LeftLowerLeg", {0, -0.45f, 0}},    {"RightUpperLeg", "Hips", {0.1f, -0.05f, 0}},
            {"RightLowerLeg", "RightUpperLeg", {0, -0.45f, 0}}, {"RightFoot", "RightLowerLeg", {0, -0.45f, 0}},
            {"Spine", "Hips", {0, 0.1f, 0}},                 {"Chest", "Spine", {0, 0.2f, 0}},
            {"Neck", "Chest", {0, 0.25f, 0}},                {"Head", "Neck", {0, 0.1f, 0}},
            {"LeftShoulder", "Chest", {-0.05f, 0.2f, 0}},    {"LeftUpperArm", "LeftShoulder", {-0.12f, 0, 0}},
            {"LeftLowerArm", "LeftUpperArm", {-0.28f, 0, 0}}, {"LeftHand", "LeftLowerArm", {-0.25f, 0, 0}},
            {"RightShoulder", "Chest", {0.05f, 0.2f, 0}},    {"RightUpperArm", "RightShoulder", {0.12f, 0, 0}},
            {"RightLowerArm", "RightUpperArm", {0.28f, 0, 0}}, {"RightHand", "RightLowerArm", {0.25f, 0, 0}},
        };
        root = &runtime.scene().CreateObject("Mannequin");
        look = root->AddComponent<RigRenderer>();
        for (const Bone& bone : bones) {
            Transform* parent = *bone.parent ? root->transform().Find(Path(bone.parent)) : &root->transform();
            GameObject& object = runtime.scene().CreateObject(bone.name, parent);
            object.transform().SetLocalPosition(bone.position);
            // Stores the whole path from the root, which is what Find is given: LeftFoot becomes
            // Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot.
            paths_[bone.name] = (*bone.parent ? Path(bone.parent) + "/" : "") + bone.name;
        }
    }

    // A name that is not in the table throws from paths_.at instead of giving a null transform.
    Transform& bone(const char* name) { return *root->transform().Find(Path(name)); }

    // Holds the scene that `root` and `look` point into, so neither may be used after the rig is
    // gone.
    Runtime runtime;
    GameObject* root = nullptr;
    RigRenderer* look = nullptr;

private:
    std::string Path(const std::string& name) const { return paths_.at(name); }
    std::map<std::string, std::string> paths_;
};

TEST(RigSkinTest, BendingTheElbowSwingsTheForearmAndHandAndLeavesTheRestInPlace) {
    RestRig rig;
    std::shared_ptr<const SkinnedPose> straight = rig.look->Pose();
    ASSERT_TRUE(straight);
    const SkinnedMesh& mesh = *straight->mesh;
    // At rest the skinned body is the mesh as made.
    std::vector<Vec3> before = Posed(*straight);
    // The rig stands at the origin in the pose the mesh is bound to, so each bone's matrix and its
    // inverse bind cancel out.
    for (size_t v = 0; v < before.size(); ++v) ASSERT_LT(glm::distance(before[v], mesh.vertices[v].position), 1e-5f);

    // The left forearm turns a right angle about the vertical, from out sideways to forward.
    Vec3 elbow = rig.bone("LeftLowerArm").position();
    rig.bone("LeftLowerArm").SetLocalRotation(glm::angleAxis(glm::radians(90.0f), kUp));
    std::vector<Vec3> after = Posed(*rig.look->Pose());
    // About the vertical this takes -x to +z: a point 0.25 to the left of the elbow ends up 0.25
    // in front of it.
    const Quat swing = glm::angleAxis(glm::radians(90.0f), kUp);
    // The hand hangs from the forearm and turns with it, so weight on either bone counts as
    // carried.
    const std::vector<size_t> forearm = {BoneIndex(mesh, HumanBodyBones::LeftLowerArm), BoneIndex(mesh, HumanBodyBones::LeftHand)};
    int carried = 0;
    int shared = 0;
    float furthestForward = -1.0f;
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        // Only these two bones have moved, so blending puts a vertex with share s at (1 - s) *
        // before + s * swung. A share of 1 moves rigidly, 0 stays put, and 0.5 lands midway; hence
        // the three branches.
        float share = WeightOn(mesh.vertices[v], forearm);
        Vec3 swung = elbow + swing * (before[v] - elbow);
        if (share >= 1.0f - 1e-6f) {
            ASSERT_LT(glm::distance(after[v], swung), 1e-4f) << "vertex " << v << " moves rigidly with the forearm";
            // The hand bone sits 0.25 from the elbow, so a finger tip 0.17 beyond it comes to
            // 0.42.
            furthestForward = std::max(furthestForward, after[v].z - elbow.z);
            ++carried;
        } else if (share <= 0.0f) {
            ASSERT_LT(glm::distance(after[v], before[v]), 1e-5f) << "vertex " << v << " is not the forearm's";
        } else {
            // At the elbow the skin bends part of the way.
            EXPECT_LT(glm::distance(after[v], swung), glm::distance(before[v], swung)) << "vertex " << v;
            EXPECT_GT(glm::distance(after[v], before[v]), 0.0f) << "vertex " << v;
            ++shared;
        }
    }
    // Without these counts, a mesh with no vertex in a branch would pass the loop with nothing
    // tested there.
    EXPECT_GT(carried, 100) << "the forearm and hand";
    EXPECT_GT(shared, 20) << "the elbow's rings";
    // The finger tips now point forward, a forearm and a hand ahead of the elbow.
    EXPECT_NEAR(furthestForward, 0.25f + 0.17f, 0.02f);
}

// The points must not be empty: min_element would return the end, which can't be dereferenced. The
// same goes for Highest.
float Lowest(const std::vector<Vec3>& points) {
    return std::min_element(points.begin(), points.end(), [](const Vec3& a, const Vec3& b) { return a.y < b.y; })->y;
}

float Highest(const std::vector<Vec3>& points) {
    return std::max_element(points.begin(), points.end(), [](const Vec3& a, const Vec3& b) { return a.y < b.y; })->y;
}

// Each hand is a palm as wide as a hand with four fingers and a thumb apart from it, not a
// paddle: counted as the separate pieces of the surface that the hand's bone alone moves.
TEST(RigSkinTest, EachHandHasAPalmFourFingersAndAThumb) {
    RestRig rig;
    std::shared_ptr<const SkinnedPose> pose = rig.look->Pose();
    ASSERT_TRUE(pose);
    const SkinnedMesh& mesh = *pose->mesh;
    for (HumanBodyBones hand : {HumanBodyBones::LeftHand, HumanBodyBones::RightHand}) {
        SCOPED_TRACE(HumanBoneName(hand));
        const std::vector<size_t> bone = {BoneIndex(mesh, hand)};
        // Skin at the wrist that is shared with the forearm falls below this limit, which cuts the
        // hand off from the arm.
        auto onHand = [&](uint16_t index) { return WeightOn(mesh.vertices[index], bone) > 0.999f; };
        // Copies the whole mesh and refills only the indices. The vertices stay, so that the old
        // indices still fit.
        SkinnedMesh handOnly = mesh;
        handOnly.indices.clear();
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            if (onHand(mesh.indices[i]) && onHand(mesh.indices[i + 1]) && onHand(mesh.indices[i + 2]))
                handOnly.indices.insert(handOnly.indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                                        mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        // Volumes has one entry per connected part, closed or not, so its size is the number of
        // parts. A finger that shared a single position with the palm would merge with it and
        // lower the count.
        EXPECT_EQ(Surfaces(handOnly).Volumes().size(), 6u) << "the palm, four fingers and a thumb";

        // At rest the arm stands out sideways: the hand reaches along x, is wide along z, thick along y.
        Vec3 low(1e9f), high(-1e9f);
        // Goes by the indices, because the vertex list still holds the whole body.
        for (uint16_t index : handOnly.indices) {
            low = glm::min(low, mesh.vertices[index].position);
            high = glm::max(high, mesh.vertices[index].position);
        }
        Vec3 size = high - low;
        EXPECT_GT(size.x, 0.15f) << "from the wrist to the finger tips";
        EXPECT_GT(size.z, 0.08f) << "across the palm and thumb";
        EXPECT_GT(size.y, 0.035f) << "through the palm";
    }
}

TEST(RigSkinTest, ThePlayersFeetStayOnTheFloorStandingWalkingAndCrouched) {
    struct Case {
        const char* name;
        const char* script;
        bool crouched;
    };
    const Case cases[] = {
        {"standing", "", false},
        {"walking", "0.1 axis Vertical 1\n", false},
        {"crouched", "0.1 press Jump\n0.2 release Jump\n", true},
        {"crouch-walking", "0.1 press Jump\n0.2 release Jump\n0.3 axis Vertical 1\n", true},
    };
    for (const Case& c : cases) {
        auto game = PlayerScenario::OnTestRange(c.script);
        ASSERT_TRUE(game->loaded());
        float highestSole = -1.0f;
        float lowestSole = 1.0f;
        float top = 0.0f;
        while (game->runtime().clock().unscaledTime < 2.0) {
            game->Frames(1);
            if (game->runtime().clock().unscaledTime < 1.0) continue;
            std::shared_ptr<const SkinnedPose> pose = PlayerLook(*game).Pose();
            ASSERT_TRUE(pose) << c.name;
            std::vector<Vec3> body = Posed(*pose);
            float floor = game->player().transform().position().y;
            // The lowest point of the whole body is taken, so a foot lifted in a stride is fine as
            // long as the other one is down.
            highestSole = std::max(highestSole, Lowest(body) - floor);
            lowestSole = std::min(lowestSole, Lowest(body) - floor);
            top = std::max(top, Highest(body) - floor);
        }
        // A toe may dip a little as the foot rolls; no foot floats.
        EXPECT_LT(highestSole, 0.04f) << c.name;
        EXPECT_GT(lowestSole, -0.08f) << c.name;
        // Crouched, the drawn body is lowered with the bent legs: the crown, 1.9 m up standing, drops.
        if (c.crouched) EXPECT_LT(top, 1.7f) << c.name;
        else EXPECT_GT(top, 1.8f) << c.name;
    }
}

// Gives an empty list when no vertex has the region, which is how the test below sees that a bare
// head carries no headwear.
std::vector<Vec3> RegionPoints(const SkinnedPose& pose, SkinRegion region) {
    std::vector<Vec3> points;
    for (const SkinnedVertex& vertex : pose.mesh->vertices)
        if (vertex.region == region) points.push_back(SkinnedMesh::SkinnedPosition(vertex, pose.skinning));
    return points;
}

TEST(RigSkinTest, TheFieldsDressTheCharacterAndTheFaceLooksWhereTheHeadTurns) {
    auto game = PlayerScenario::OnTestRange("");
    ASSERT_TRUE(game->loaded());
    game->Frames(2);
    RigRenderer& look = PlayerLook(*game);
    const Vec4 uniform{0.2f, 0.3f, 0.6f, 1.0f}, trousers{0.3f, 0.3f, 0.35f, 1.0f}, shoes{0.1f, 0.05f, 0.0f, 1.0f},
        cap{0.1f, 0.15f, 0.4f, 1.0f}, eyes{0.0f, 0.0f, 0.3f, 1.0f}, badge{0.8f, 0.7f, 0.3f, 1.0f};
    // Makes a pose with the old colours first, so the checks below show that new fields take
    // effect even after a body has been made.
    ASSERT_TRUE(look.Pose()) << "drawn once before the clothes change";
    look.color = uniform;
    look.trousersColor = trousers;
    look.shoesColor = shoes;
    look.headwearColor = cap;
    look.eyeColor = eyes;
    for (Headwear headwear : {Headwear::None, Headwear::Beanie, Headwear::PeakedCap}) {
        SCOPED_TRACE(testing::Message() << "headwear " << static_cast<int>(headwear));
        look.headwear = headwear;
        // A stripe colour of all zeros means no stripe. Its vertices stay in the mesh, and its
        // texel takes the shirt's colour instead.
        look.stripeColor = headwear == Headwear::PeakedCap ? badge : Vec4(0.0f);
        std::shared_ptr<const SkinnedPose> pose = look.Pose();
        ASSERT_TRUE(pose);
        const Texture2D& palette = *pose->palette;
        auto colourOf = [&](SkinRegion region) { return Texel(palette, region); };
        constexpr float kByte = 1.0f / 255.0f;
        // Allows one byte step per channel: 0.3 is 76.5 of 255 and is stored as 76 or 77, which
        // reads back as 0.298 or 0.302.
        auto near = [&](const Vec4& a, const Vec4& b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec4(kByte))); };
        EXPECT_TRUE(near(colourOf(SkinRegion::Shirt), uniform));
        EXPECT_TRUE(near(colourOf(SkinRegion::Trousers), trousers));
        EXPECT_TRUE(near(colourOf(SkinRegion::Shoes), shoes));
        EXPECT_TRUE(near(colourOf(SkinRegion::Eyes), eyes));
        EXPECT_TRUE(near(colourOf(SkinRegion::Skin), look.skinColor));
        EXPECT_TRUE(near(colourOf(SkinRegion::Stripe), headwear == Headwear::PeakedCap ? badge : uniform))
            << "no band shows without its colour";
        // Without headwear the texel is filled with the skin colour, although no vertex uses the
        // region then.
        EXPECT_TRUE(near(colourOf(SkinRegion::Headwear), headwear == Headwear::None ? look.skinColor : cap));
        EXPECT_EQ(RegionPoints(*pose, SkinRegion::Headwear).empty(), headwear == Headwear::None);
        for (SkinRegion region : {SkinRegion::Shirt, SkinRegion::Skin, SkinRegion::Trousers, SkinRegion::Shoes,
                                  SkinRegion::Eyes, SkinRegion::Stripe})
            EXPECT_FALSE(RegionPoints(*pose, region).empty()) << static_cast<int>(region);
    }

    // The eyes sit on the side of the head the player faces, and follow the head when it turns.
    Transform& head = *game->player().anim->GetBoneTransform(HumanBodyBones::Head);
    // Takes the eye vertex that is least far ahead, so a lower limit holds for both eyes. Each
    // call asks for a new pose and so sees the head as it is turned at that moment. With no eye
    // vertices it would return 1; the loop above has checked that there are some.
    auto eyesAhead = [&](const Vec3& direction) {
        float least = 1.0f;
        for (const Vec3& eye : RegionPoints(*look.Pose(), SkinRegion::Eyes))
            least = std::min(least, glm::dot(eye - head.position(), direction));
        return least;
    };
    Vec3 forward = game->player().transform().forward();
    EXPECT_GT(eyesAhead(forward), 0.07f);
    // The turn is multiplied on the left, so it is about the world's vertical even if the
    // animation has tilted the head.
    head.SetRotation(glm::angleAxis(glm::radians(90.0f), kUp) * head.rotation());
    EXPECT_GT(eyesAhead(glm::angleAxis(glm::radians(90.0f), kUp) * forward), 0.07f);
    // Seen along the old direction the eyes are now beside the head's bone, so hardly any of their
    // lead is left. Eyes that had stayed behind would still pass 0.07 here.
    EXPECT_LT(eyesAhead(forward), 0.03f);
}

TEST(RigSkinTest, ARigWithoutHumanBonesHasNoSkin) {
    Runtime runtime;
    GameObject& crate = runtime.scene().CreateObject("Mannequin");
    crate.AddComponent<RigRenderer>();
    // Pose gives a null pointer for such a rig, so callers have to test it before use.
    EXPECT_FALSE(crate.GetComponent<RigRenderer>()->Pose());
}

}  // namespace
}  // namespace hb::test
