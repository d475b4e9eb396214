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

    // Corners round a sphere's, capsule's or cylinder's axis: as drawn, and for the shadow map,
    // where a limb's outline is blurred over a few centimetres anyway.
    static constexpr int kRoundSegments = 24;
    static constexpr int kCoarseSegments = 12;

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    static PrimitiveGeometry Make(PrimitiveType type, int segments = kRoundSegments);
    static PrimitiveGeometry Box();
    static PrimitiveGeometry Plane();
    // A sphere, capsule or cylinder: a surface of revolution about Y, `segments` (a multiple of
    // 4) corners round.
    static PrimitiveGeometry Sphere(int segments = kRoundSegments);
    static PrimitiveGeometry Capsule(int segments = kRoundSegments);
    static PrimitiveGeometry Cylinder(int segments = kRoundSegments);
};

}  // namespace hb
