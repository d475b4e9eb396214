/*
 * Works out where one vertex lands as the weighted sum of its bones' transforms; bones of weight 0
 * are not looked up.
 */
#include "engine/render/SkinnedMesh.h"

namespace hb {

Vec3 SkinnedMesh::SkinnedPosition(const SkinnedVertex& vertex, const std::vector<Mat4>& skinning) {
    Vec4 rest(vertex.position, 1.0f);
    Vec4 moved(0.0f);
    for (int i = 0; i < 4; ++i)
        if (vertex.weights[i] > 0.0f) moved += vertex.weights[i] * (skinning[vertex.bones[static_cast<size_t>(i)]] * rest);
    return Vec3(moved);
}

}  // namespace hb
