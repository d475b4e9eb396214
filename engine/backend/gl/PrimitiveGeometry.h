#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace hb {

// Triangles of a built-in shape (see PrimitiveType for the sizes). Each triangle's corners go
// round so that the cross product of its edges points out of the shape.
struct PrimitiveGeometry {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
    };

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    static PrimitiveGeometry Make(PrimitiveType type);
    static PrimitiveGeometry Box();
    static PrimitiveGeometry Plane();
    // A sphere, capsule or cylinder: a surface of revolution about Y.
    static PrimitiveGeometry Sphere();
    static PrimitiveGeometry Capsule();
    static PrimitiveGeometry Cylinder();
};

}  // namespace hb
