#pragma once

#include "engine/math/MathTypes.h"

#include <vector>

namespace hb {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path over the mesh: its corners from the start to the end point, both on the mesh.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vec3> corners;

    float Length() const;
};

}  // namespace hb
