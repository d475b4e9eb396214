/*
 * Turns a rig's transforms, as they stand now, into a SkinnedPose. Pose first finds the humanoid
 * bones by name, then makes the mesh if there is none or the headwear has changed, refreshes the
 * palette, and last works out one matrix a bone. The mesh and palette are kept between calls; the
 * bones are looked up afresh each time.
 */
#include "engine/render/RigSkin.h"

#include "engine/render/RigRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace hb {

namespace {

// Alpha is left as it is; only the colour is scaled.
Vec4 Shade(const Vec4& color, float factor) { return Vec4(Vec3(color) * factor, color.w); }

// Searches depth first below `parent`, which is not itself a candidate. A slot once filled is
// kept, so of two objects with the same bone name the first one met wins.
void FindIn(const Transform& parent, std::array<const Transform*, kHumanBoneCount>& bones) {
    for (const Transform* child : parent.children()) {
        for (int b = 0; b < kHumanBoneCount; ++b)
            if (!bones[static_cast<size_t>(b)] && child->gameObject().name == HumanBoneName(static_cast<HumanBodyBones>(b)))
                bones[static_cast<size_t>(b)] = child;
        FindIn(*child, bones);
    }
}

// Regions that are switched off take the colour around them: a stripe with alpha 0 the shirt's,
// headwear of None the skin's. The mesh thus needs no rebuild when the stripe comes or goes.
std::array<Vec4, kSkinRegionCount> Colours(const RigRenderer& rig) {
    std::array<Vec4, kSkinRegionCount> colours{};
    auto set = [&](SkinRegion region, const Vec4& colour) { colours[static_cast<size_t>(region)] = colour; };
    set(SkinRegion::Shirt, rig.color);
    set(SkinRegion::Skin, rig.skinColor);
    set(SkinRegion::Trousers, rig.trousersColor);
    set(SkinRegion::Belt, Shade(rig.trousersColor, 0.6f));
    set(SkinRegion::Shoes, rig.shoesColor);
    set(SkinRegion::EyeWhite, Vec4(0.9f, 0.88f, 0.84f, 1.0f));
    set(SkinRegion::Eyes, rig.eyeColor);
    set(SkinRegion::Lips, Vec4(0.55f, 0.3f, 0.28f, 1.0f));
    set(SkinRegion::Headwear, rig.headwear == Headwear::None ? rig.skinColor : rig.headwearColor);
    // The peak and band of a cap.
    set(SkinRegion::HeadwearTrim, rig.headwear == Headwear::None ? rig.skinColor : Shade(rig.headwearColor, 0.5f));
    set(SkinRegion::Stripe, rig.stripeColor.w > 0.0f ? rig.stripeColor : rig.color);
    return colours;
}

// Clamps before scaling, so that the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool RigSkin::FindBones(const Transform& root, Bones& bones) {
    bones.fill(nullptr);
    FindIn(root, bones);
    return std::all_of(bones.begin(), bones.end(), [](const Transform* bone) { return bone != nullptr; });
}

void RigSkin::Rebuild(const Bones& bones, const RigRenderer& rig) {
    // At rest every bone is unrotated, so each stands at the sum of the local positions down from
    // the hips' parent.
    const Transform* base = bones[static_cast<size_t>(HumanBodyBones::Hips)]->parent();
    RigMeshBuilder::RestPose rest{};
    // Hips at (0, 1, 0) with a spine 0.1 above them put the spine at (0, 1.1, 0). Rotations and
    // scales on the way are left out.
    for (size_t b = 0; b < bones.size(); ++b)
        for (const Transform* at = bones[b]; at && at != base; at = at->parent()) rest[b] += at->localPosition();
    // A new mesh replaces the old one instead of changing it, so poses handed out earlier keep the
    // mesh they were made with.
    mesh_ = std::make_shared<const SkinnedMesh>(RigMeshBuilder::Build(rest, rig.headwear));
    headwear_ = rig.headwear;
}

void RigSkin::Repaint(const RigRenderer& rig) {
    std::array<Vec4, kSkinRegionCount> colours = Colours(rig);
    // Without the palette_ test, a first set of colours equal to the initial zeros would leave no
    // texture.
    if (palette_ && colours == colours_) return;
    colours_ = colours;
    // The 11 regions fill the first texels; the other 5 stay opaque white.
    std::vector<uint8_t> pixels(static_cast<size_t>(kSkinPaletteWidth) * 4, 255);
    for (size_t region = 0; region < colours.size(); ++region)
        for (int channel = 0; channel < 4; ++channel) pixels[region * 4 + static_cast<size_t>(channel)] = Byte(colours[region][channel]);
    if (palette_) palette_->SetPixels(std::move(pixels));
    else palette_ = std::make_shared<Texture2D>(kSkinPaletteWidth, 1, std::move(pixels));
}

std::shared_ptr<const SkinnedPose> RigSkin::Pose(const RigRenderer& rig) {
    Bones bones;
    if (!FindBones(rig.transform(), bones)) return nullptr;
    // headwear_ starts out as None, so the comparison alone would miss the first build for a bare
    // head.
    if (!mesh_ || headwear_ != rig.headwear) Rebuild(bones, rig);
    Repaint(rig);

    const Transform& leftFoot = *bones[static_cast<size_t>(HumanBodyBones::LeftFoot)];
    const Transform& rightFoot = *bones[static_cast<size_t>(HumanBodyBones::RightFoot)];
    float sole = std::min(leftFoot.position().y, rightFoot.position().y) - RigMeshBuilder::kSoleBelowAnkle;
    // With the renderer at height 0 and ankles at 0.25 and 0.4, the lower sole is at 0.2 and the
    // body drops by 0.2. A sole below the renderer gives 0: the body is never raised.
    float drop = std::clamp(sole - rig.transform().position().y, 0.0f, kLargestDrop);
    Mat4 lower = glm::translate(Mat4(1.0f), Vec3(0.0f, -drop, 0.0f));

    auto pose = std::make_shared<SkinnedPose>();
    pose->mesh = mesh_;
    pose->palette = palette_;
    // Read from the right: rest pose to bone space, bone to world, then the drop. The matrices
    // follow HumanBodyBones order, as the mesh's bone indices do.
    for (size_t b = 0; b < bones.size(); ++b) pose->skinning.push_back(lower * bones[b]->localToWorldMatrix() * mesh_->inverseBind[b]);
    const Transform& hips = *bones[static_cast<size_t>(HumanBodyBones::Hips)];
    Vec3 scale = hips.lossyScale();
    pose->centre = Vec3(lower * Vec4(hips.position(), 1.0f));
    // The reach was measured at rest without scale, so the largest axis scale widens it; the
    // absolute value keeps a mirrored rig's radius positive.
    pose->radius = mesh_->reach * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return pose;
}

}  // namespace hb
