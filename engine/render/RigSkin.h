#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/RigMeshBuilder.h"
#include "engine/render/SkinnedMesh.h"

#include <array>
#include <memory>

namespace hb {

class RigRenderer;
class Texture2D;
class Transform;

// The body that a RigRenderer draws: a skinned mesh made from its rig as it stands at rest the
// first time it is drawn (again when the headwear changes), coloured by a palette of the
// renderer's colours, and posed each frame by the bones' world matrices. Bent legs lift the feet
// while the hips keep their height (a crouch): the whole body is then lowered until the lower sole
// rests at the renderer's height. Drawing only reads the rig.
class RigSkin {
public:
    static constexpr float kLargestDrop = 0.6f;  // no crouch lowers the body further

    // Null when the rig lacks one of the humanoid bones.
    std::shared_ptr<const SkinnedPose> Pose(const RigRenderer& rig);

private:
    using Bones = std::array<const Transform*, kHumanBoneCount>;

    static bool FindBones(const Transform& root, Bones& bones);
    void Rebuild(const Bones& bones, const RigRenderer& rig);
    void Repaint(const RigRenderer& rig);

    std::shared_ptr<const SkinnedMesh> mesh_;
    Headwear headwear_{};
    std::shared_ptr<Texture2D> palette_;
    std::array<Vec4, kSkinRegionCount> colours_{};
};

}  // namespace hb
