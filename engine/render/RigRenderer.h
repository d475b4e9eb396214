#pragma once

#include "engine/data/Codec.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace hb {

class RigSkin;
struct SkinnedPose;
template <class T>
class TypeBuilder;

// What a character wears on its head.
enum class Headwear { None, Beanie, PeakedCap };

}  // namespace hb

HB_ENUM_NAMES(hb::Headwear, "None", "Beanie", "PeakedCap");

namespace hb {

// Draws a character over its humanoid rig as one smooth skinned body (RigSkin) that bends with
// the bones: hands, shoes, a face that shows which way it looks, clothes and optional headwear,
// in the colours below. The defaults dress a burglar: dark jumper and trousers, a black beanie.
//
// `color` is the shirt or jacket (the upper arms and torso). A rig without the humanoid bone
// names (Hips, Chest, Head, ...) is drawn as its colliders instead: every box, sphere and
// capsule below this object, bones named "Head" or ending in "Hand" in `skinColor`, the rest in
// `color`. Colliders on this object itself (the character's own body collider) are never drawn.
//
// Bent legs lift the feet while the hips keep their height (a crouch); the body is drawn lowered
// until the lower sole rests at this object's height.
class RigRenderer : public Component {
    HB_TYPE(RigRenderer, Component)

public:
    static void Describe(TypeBuilder<RigRenderer>& type);

    Vec4 color{0.16f, 0.17f, 0.2f, 1.0f};
    Vec4 skinColor{0.86f, 0.68f, 0.55f, 1.0f};
    std::shared_ptr<Material> material;
    Vec4 trousersColor{0.1f, 0.1f, 0.12f, 1.0f};
    Vec4 shoesColor{0.05f, 0.05f, 0.05f, 1.0f};
    Vec4 eyeColor{0.08f, 0.06f, 0.05f, 1.0f};
    Headwear headwear = Headwear::Beanie;
    Vec4 headwearColor{0.07f, 0.07f, 0.08f, 1.0f};
    // A band across the chest (a guard's badge strap, a burglar's stripe); alpha 0 leaves it off.
    Vec4 stripeColor{0.0f, 0.0f, 0.0f, 0.0f};
    // The tinted silhouette that shows through walls while the global shader value
    // "SeeThroughVal" is above 0 (a guard in the thief vision); alpha 0 never shows through.
    Vec4 seeThroughTint{0.0f, 0.0f, 0.0f, 0.0f};

    // The body as posed now; null when the rig lacks the humanoid bones.
    std::shared_ptr<const SkinnedPose> Pose() const;

private:
    // Drawing state only: the mesh made for this rig and its palette.
    mutable std::shared_ptr<RigSkin> skin_;
};

}  // namespace hb
