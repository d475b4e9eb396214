#pragma once

#include "engine/animation/HumanBodyBones.h"
#include "engine/math/MathTypes.h"
#include "engine/render/SkinnedMesh.h"

#include <array>

namespace hb {

enum class Headwear;

// Makes a character's body as one skinned mesh from where the rig's bones stand at rest (every
// bone unrotated: the humanoid rig's T-pose, facing +Z). Each limb is a tube of rings swept along
// its chain of bones, from a rounded end at the shoulder or hip to the hand or ankle; the torso,
// neck and head are one tube from the crotch to the crown. Rings near a joint are shared by the
// bones either side of it, so elbows, knees and the neck bend smoothly. Hands have a palm, four
// fingers and a thumb, the shoes a flat sole, and the face eyes, a nose, a mouth and ears, so that
// the way the head turns shows. Sizes are in metres for an adult; the bones set the lengths.
//
// Every part is a closed surface, and every triangle lies within one SkinRegion (where the colour
// changes along a tube its ring is doubled), so that the palette never blends two colours.
class RigMeshBuilder {
public:
    // Where each bone stands, by HumanBodyBones; the mesh's bones are those, in that order.
    using RestPose = std::array<Vec3, kHumanBoneCount>;
    // The shoes' soles lie this far below the ankles (the foot bones).
    static constexpr float kSoleBelowAnkle = 0.05f;

    static SkinnedMesh Build(const RestPose& rest, Headwear headwear);
};

}  // namespace hb
