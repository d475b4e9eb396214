/*
 * Builds a character's body from primitive shapes placed on the bones of a humanoid rig. Build
 * looks up the bones first, since the part methods use them without null checks, then each part
 * appends its shapes to one shared list. Grounding comes last because it moves what is already in
 * that list. Limb and Ball work from world positions with sizes in metres, while Local works in a
 * bone's space and so follows its turn and scale.
 */
#include "engine/render/RigBody.h"

#include "engine/render/RigRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <string_view>

namespace hb {

namespace {

// Sizes in metres, for the rig's proportions (hips 1 m up, 0.45 m thigh and shin).
constexpr float kUpperArmRadius = 0.055f;
constexpr float kLowerArmRadius = 0.045f;
constexpr float kUpperLegRadius = 0.08f;
constexpr float kLowerLegRadius = 0.06f;
constexpr float kNeckRadius = 0.05f;
// Matches the shoe box in Leg, which is centred 0.01 below the foot bone and 0.08 high, so its
// underside lies 0.05 below.
constexpr float kSoleBelowAnkle = 0.05f;
constexpr float kLargestDrop = 0.6f;  // no crouch lowers the body further

// Searches depth first and returns the first match, so with duplicate names a child's whole
// subtree wins over its later siblings. The starting transform itself is not tested.
const Transform* FindBone(const Transform& from, std::string_view name) {
    for (const Transform* child : from.children()) {
        if (child->gameObject().name == name) return child;
        if (const Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

// Alpha is kept, and nothing is clamped: a factor of 1.3 takes 0.9 to 1.17.
Vec4 Shade(const Vec4& color, float factor) { return Vec4(Vec3(color) * factor, color.w); }

}  // namespace

std::vector<RigShape> RigBody::Build(const RigRenderer& rig) {
    RigBody body(rig);
    // One missing bone gives up the whole body, so callers get either a complete figure or an
    // empty list.
    if (!body.FindBones()) return {};
    body.Torso();
    body.Head();
    for (int side = 0; side < 2; ++side) {
        body.Arm(side);
        body.Leg(side);
    }
    body.GroundFeet();
    // The explicit move is needed, as a member of a local object would otherwise be copied.
    return std::move(body.shapes_);
}

bool RigBody::FindBones() {
    const Transform& root = rig_.transform();
    hips_ = FindBone(root, "Hips");
    spine_ = FindBone(root, "Spine");
    chest_ = FindBone(root, "Chest");
    neck_ = FindBone(root, "Neck");
    head_ = FindBone(root, "Head");
    bool found = hips_ && spine_ && chest_ && neck_ && head_;
    const char* sides[2] = {"Left", "Right"};
    for (int side = 0; side < 2; ++side) {
        std::string prefix = sides[side];
        upperArm_[side] = FindBone(root, prefix + "UpperArm");
        lowerArm_[side] = FindBone(root, prefix + "LowerArm");
        hand_[side] = FindBone(root, prefix + "Hand");
        upperLeg_[side] = FindBone(root, prefix + "UpperLeg");
        lowerLeg_[side] = FindBone(root, prefix + "LowerLeg");
        foot_[side] = FindBone(root, prefix + "Foot");
        found = found && upperArm_[side] && lowerArm_[side] && hand_[side] && upperLeg_[side] && lowerLeg_[side] &&
                foot_[side];
    }
    return found;
}

void RigBody::Torso() {
    Local(PrimitiveType::Box, *hips_, Vec3(0.0f, 0.03f, 0.0f), Vec3(0.3f, 0.2f, 0.19f), rig_.trousersColor);
    // Capsules and cylinders are 2 high, so their Y size is half the real height: this one is 0.28
    // tall, from 0.04 below the spine bone to 0.24 above, and overlaps its neighbours.
    Local(PrimitiveType::Capsule, *spine_, Vec3(0.0f, 0.1f, 0.0f), Vec3(0.3f, 0.14f, 0.18f), rig_.color);
    Local(PrimitiveType::Capsule, *chest_, Vec3(0.0f, 0.14f, 0.0f), Vec3(0.38f, 0.16f, 0.21f), rig_.color);
    // An alpha of 0 means no stripe. The band is 0.01 wider and deeper than the chest, so that it
    // shows on the surface.
    if (rig_.stripeColor.w > 0.0f)
        Local(PrimitiveType::Cylinder, *chest_, Vec3(0.0f, 0.15f, 0.0f), Vec3(0.39f, 0.025f, 0.22f), rig_.stripeColor);
    // The belt line hides the seam between trousers and shirt.
    Local(PrimitiveType::Box, *hips_, Vec3(0.0f, 0.12f, 0.0f), Vec3(0.305f, 0.04f, 0.195f), Shade(rig_.trousersColor, 0.6f));
    Limb(*neck_, *head_, kNeckRadius, rig_.skinColor);
}

void RigBody::Head() {
    const Transform& head = *head_;
    Local(PrimitiveType::Sphere, head, Vec3(0.0f, 0.1f, 0.0f), Vec3(0.2f, 0.24f, 0.22f), rig_.skinColor);
    // The face looks along the bone's +Z. The head's surface is at about z = 0.10 here and the eye
    // reaches 0.11, so it stands out by about a centimetre; moving it back would bury it.
    for (float x : {-0.04f, 0.04f})
        Local(PrimitiveType::Sphere, head, Vec3(x, 0.11f, 0.095f), Vec3(0.03f), rig_.eyeColor);
    Local(PrimitiveType::Box, head, Vec3(0.0f, 0.075f, 0.105f), Vec3(0.03f, 0.04f, 0.04f), Shade(rig_.skinColor, 0.9f));
    Local(PrimitiveType::Box, head, Vec3(0.0f, 0.035f, 0.1f), Vec3(0.05f, 0.01f, 0.01f), Vec4(0.45f, 0.2f, 0.2f, 1.0f));
    // The head's top is at 0.22. Both kinds of headwear are wider than the head and reach above
    // that (0.235 and 0.23), so no skin pokes through the top.
    switch (rig_.headwear) {
        case Headwear::None:
            break;
        case Headwear::Beanie:
            Local(PrimitiveType::Sphere, head, Vec3(0.0f, 0.15f, -0.005f), Vec3(0.225f, 0.17f, 0.235f), rig_.headwearColor);
            Local(PrimitiveType::Cylinder, head, Vec3(0.0f, 0.135f, -0.005f), Vec3(0.23f, 0.025f, 0.24f),
                  Shade(rig_.headwearColor, 1.3f));
            break;
        case Headwear::PeakedCap:
            Local(PrimitiveType::Cylinder, head, Vec3(0.0f, 0.19f, 0.0f), Vec3(0.23f, 0.04f, 0.24f), rig_.headwearColor);
            Local(PrimitiveType::Box, head, Vec3(0.0f, 0.16f, 0.13f), Vec3(0.18f, 0.015f, 0.09f), Shade(rig_.headwearColor, 0.5f));
            break;
    }
}

void RigBody::Arm(int side) {
    // The balls at shoulder and elbow are slightly thicker than the cylinders that meet there, and
    // cover the gap that opens when the joint bends.
    Ball(upperArm_[side]->position(), kUpperArmRadius + 0.01f, rig_.color);
    Limb(*upperArm_[side], *lowerArm_[side], kUpperArmRadius, rig_.color);
    Ball(lowerArm_[side]->position(), kLowerArmRadius + 0.005f, rig_.color);
    Limb(*lowerArm_[side], *hand_[side], kLowerArmRadius, rig_.color);
    // The hand continues the forearm's line.
    Vec3 along = glm::normalize(hand_[side]->localPosition() + Vec3(1e-6f, 0.0f, 0.0f));
    // Half the box's X length is 0.065, so for an arm along X the hand starts at the wrist and
    // ends 0.13 beyond it. The tiny offset added above keeps a hand with zero local position from
    // normalising to NaN.
    Local(PrimitiveType::Box, *hand_[side], along * 0.065f, Vec3(0.13f, 0.05f, 0.09f), rig_.skinColor);
}

void RigBody::Leg(int side) {
    Ball(upperLeg_[side]->position(), kUpperLegRadius + 0.01f, rig_.trousersColor);
    Limb(*upperLeg_[side], *lowerLeg_[side], kUpperLegRadius, rig_.trousersColor);
    Ball(lowerLeg_[side]->position(), kLowerLegRadius + 0.01f, rig_.trousersColor);
    Limb(*lowerLeg_[side], *foot_[side], kLowerLegRadius, rig_.trousersColor);
    // The shoe reaches 0.19 in front of the ankle and 0.07 behind it. A change to its height or
    // centre must be carried over to kSoleBelowAnkle.
    Local(PrimitiveType::Box, *foot_[side], Vec3(0.0f, -0.01f, 0.06f), Vec3(0.11f, 0.08f, 0.26f), rig_.shoesColor);
}

void RigBody::Limb(const Transform& from, const Transform& to, float radius, const Vec4& color) {
    Vec3 a = from.position();
    Vec3 b = to.position();
    float length = glm::distance(a, b);
    // Joints that coincide have no direction, and the division below would fill the matrix with
    // NaN.
    if (length < 1e-4f) return;
    Quat turn = glm::rotation(kUp, (b - a) / length);
    Mat4 matrix = glm::translate(Mat4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(turn);
    // A 0.45 m thigh of radius 0.08 becomes a size of (0.16, 0.225, 0.16), as the cylinder is 1
    // across and 2 high.
    shapes_.push_back({PrimitiveType::Cylinder, glm::scale(matrix, Vec3(radius * 2.0f, length * 0.5f, radius * 2.0f)), color});
}

void RigBody::Ball(const Vec3& at, float radius, const Vec4& color) {
    shapes_.push_back({PrimitiveType::Sphere, glm::scale(glm::translate(Mat4(1.0f), at), Vec3(radius * 2.0f)), color});
}

void RigBody::Local(PrimitiveType mesh, const Transform& bone, const Vec3& center, const Vec3& size, const Vec4& color) {
    shapes_.push_back({mesh, glm::scale(glm::translate(bone.localToWorldMatrix(), center), size), color});
}

// Takes the height of the rig's object as the ground and lowers the drawn shapes until the lower
// foot rests on it; the bones stay put. With the object at 0 and the feet at 0.35 and 0.30, the
// sole is at 0.25 and everything drops by 0.25. A sole at or below the ground changes nothing, so
// the body is never raised.
void RigBody::GroundFeet() {
    float sole = std::min(foot_[0]->position().y, foot_[1]->position().y) - kSoleBelowAnkle;
    float drop = std::min(sole - rig_.transform().position().y, kLargestDrop);
    if (drop <= 0.0f) return;
    Mat4 lower = glm::translate(Mat4(1.0f), Vec3(0.0f, -drop, 0.0f));
    // Multiplied from the left, so the shift is straight down in the world whatever way each shape
    // is turned.
    for (RigShape& shape : shapes_) shape.matrix = lower * shape.matrix;
}

}  // namespace hb
