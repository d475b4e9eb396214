#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneListingStamp.h"

#include <cstdint>
#include <vector>

namespace hb {

class MeshRenderer;
class Transform;

// The drawn shapes of a scene that have no solid collider of their own (a sensor's pole, a
// tree's crown, a ceiling), which the camera must no more stand in than in a wall. The list is
// made again only when the scene gains components or objects change parent or layer, and a
// shape's placing only when its transform has moved, so a frame's look costs little more than a
// distance per shape.
class LooseShapes {
public:
    struct Shape {
        Mat4 placed;      // a shape of size 1 to world space
        Mat4 inverse;
        Vec3 halfExtent;  // of the shape of size 1; a round one counts as its box
        float bound;      // from its middle to its farthest corner

        Vec3 Nearest(const Vec3& point) const;
        // Whether a sphere at `point` touches it.
        bool Touches(const Vec3& point, float radius) const;
    };

    // The shapes seen through `seen` that come within `reach` of `from`, leaving out those of
    // `target` and below it.
    void Near(const Scene& scene, const Transform& target, LayerMask seen, const Vec3& from, float reach,
              std::vector<Shape>& found);

private:
    struct Entry {
        Ref<MeshRenderer> renderer;
        uint32_t worldChanges = 0;
        bool placed = false;
        Shape shape{};
    };

    void Rebuild(const Scene& scene, const Transform& target);
    static void Place(Entry& entry, const MeshRenderer& renderer);

    std::vector<Entry> entries_;
    SceneListingStamp listed_;
    const Transform* target_ = nullptr;
};

}  // namespace hb
