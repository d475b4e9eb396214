/*
 * Builds the vertices and indices of the built-in shapes, centred on the origin. The round ones
 * are stacks of rings: AddRing appends them from the bottom up and JoinRings then works out their
 * indices by arithmetic, so the rings have to be the first vertices in the geometry. AddDisc
 * closes the cylinder afterwards with vertices of its own. The box and the plane list their
 * corners directly. Indices are 16 bits wide, which bounds how many corners a shape can have.
 */
#include "engine/backend/gl/PrimitiveGeometry.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace hb {

namespace {

// Both triangles share the diagonal a-c and keep the order of the corners, so the caller's order
// alone decides which side faces out.
void AddQuad(PrimitiveGeometry& geometry, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    geometry.indices.insert(geometry.indices.end(), {a, b, c, a, c, d});
}

// A ring of vertices at height y with radius r; the normal leans by `normalY`.
void AddRing(PrimitiveGeometry& geometry, int segments, float y, float radius, float normalRadius, float normalY,
             float v) {
    // The last vertex repeats the first one's position with u at 1 instead of 0; without it the
    // texture would run backwards across the last quad. 24 segments give 25 vertices.
    for (int i = 0; i <= segments; ++i) {
        float angle = 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 around(std::cos(angle), 0.0f, std::sin(angle));
        Vec3 normal = around * normalRadius + Vec3(0.0f, normalY, 0.0f);
        geometry.vertices.push_back({around * radius + Vec3(0.0f, y, 0.0f), Vector::Normalized(normal),
                                     Vec2(static_cast<float>(i) / static_cast<float>(segments), v)});
    }
}

// Joins consecutive rings (from the bottom up) with quads facing out.
void JoinRings(PrimitiveGeometry& geometry, int segments, int rings) {
    // With 24 segments the stride is 25, so corner 3 of ring 2 is vertex 53. This holds only while
    // the first ring starts at vertex 0.
    const int stride = segments + 1;
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int i = 0; i < segments; ++i) {
            auto at = [&](int r, int s) { return static_cast<uint16_t>(r * stride + s); };
            AddQuad(geometry, at(ring, i), at(ring + 1, i), at(ring + 1, i + 1), at(ring, i + 1));
        }
}

// Half a sphere's rings, from its equator at `centerY` towards the pole in direction `pole`.
void AddCap(PrimitiveGeometry& geometry, int segments, float centerY, float pole, int steps, bool fromPole) {
    // Makes steps + 1 rings. The lower cap goes from its pole to the equator and the upper one the
    // other way, so that the heights rise throughout as JoinRings expects.
    for (int k = 0; k <= steps; ++k) {
        int step = fromPole ? steps - k : k;
        float angle = 0.5f * Mathf::kPi * static_cast<float>(step) / static_cast<float>(steps);
        float radius = 0.5f * std::cos(angle);
        float y = centerY + pole * 0.5f * std::sin(angle);
        // On a sphere v runs from 0 to 1. A capsule reaches from -1 to 1 in height, so its v runs
        // from -0.5 to 1.5 and relies on a repeating texture.
        AddRing(geometry, segments, y, radius, std::cos(angle), pole * std::sin(angle), y + 0.5f);
    }
}

// The rim gets its own vertices instead of sharing the side's, because the normals differ there
// and the edge must stay sharp.
void AddDisc(PrimitiveGeometry& geometry, int segments, float y, float facing) {
    uint16_t centre = static_cast<uint16_t>(geometry.vertices.size());
    Vec3 normal(0.0f, facing, 0.0f);
    geometry.vertices.push_back({Vec3(0.0f, y, 0.0f), normal, Vec2(0.5f)});
    for (int i = 0; i <= segments; ++i) {
        float angle = 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 rim(0.5f * std::cos(angle), y, 0.5f * std::sin(angle));
        geometry.vertices.push_back({rim, normal, Vec2(0.5f + rim.x, 0.5f + rim.z)});
    }
    for (int i = 0; i < segments; ++i) {
        auto a = static_cast<uint16_t>(centre + 1 + i);
        auto b = static_cast<uint16_t>(centre + 2 + i);
        // The rim's angle grows from +X towards +Z, so centre, b, a has an upward cross product
        // and centre, a, b a downward one.
        if (facing > 0.0f) geometry.indices.insert(geometry.indices.end(), {centre, b, a});
        else geometry.indices.insert(geometry.indices.end(), {centre, a, b});
    }
}

}  // namespace

PrimitiveGeometry PrimitiveGeometry::Make(PrimitiveType type, int segments) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Sphere: return Sphere(segments);
        case PrimitiveType::Capsule: return Capsule(segments);
        case PrimitiveType::Cylinder: return Cylinder(segments);
        case PrimitiveType::Plane: return Plane();
    }
    // Reached only by a value outside the enumeration.
    return Box();
}

PrimitiveGeometry PrimitiveGeometry::Box() {
    PrimitiveGeometry geometry;
    const Vec3 normals[6] = {kRight, -kRight, kUp, -kUp, kForward, -kForward};
    for (const Vec3& normal : normals) {
        // Two axes across the face such that u x v points along the normal.
        Vec3 u = std::abs(normal.y) > 0.5f ? Vec3(normal.y, 0.0f, 0.0f) : Vec3(normal.z, 0.0f, -normal.x);
        // A normal of (0, 1, 0) gives u = (1, 0, 0) and v = (0, 0, -1), whose cross product is the
        // normal again.
        Vec3 v = glm::cross(normal, u);
        // Faces share no corners, since each needs its own normal and uv: 24 vertices and 36
        // indices in all.
        auto base = static_cast<uint16_t>(geometry.vertices.size());
        Vec3 centre = normal * 0.5f;
        geometry.vertices.push_back({centre - u * 0.5f - v * 0.5f, normal, Vec2(0.0f, 0.0f)});
        geometry.vertices.push_back({centre + u * 0.5f - v * 0.5f, normal, Vec2(1.0f, 0.0f)});
        geometry.vertices.push_back({centre + u * 0.5f + v * 0.5f, normal, Vec2(1.0f, 1.0f)});
        geometry.vertices.push_back({centre - u * 0.5f + v * 0.5f, normal, Vec2(0.0f, 1.0f)});
        AddQuad(geometry, base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                static_cast<uint16_t>(base + 3));
    }
    return geometry;
}

PrimitiveGeometry PrimitiveGeometry::Plane() {
    PrimitiveGeometry geometry;
    // One face only, with its front upwards.
    geometry.vertices = {{Vec3(-0.5f, 0.0f, -0.5f), kUp, Vec2(0.0f, 0.0f)},
                         {Vec3(-0.5f, 0.0f, 0.5f), kUp, Vec2(0.0f, 1.0f)},
                         {Vec3(0.5f, 0.0f, 0.5f), kUp, Vec2(1.0f, 1.0f)},
                         {Vec3(0.5f, 0.0f, -0.5f), kUp, Vec2(1.0f, 0.0f)}};
    AddQuad(geometry, 0, 1, 2, 3);
    return geometry;
}

PrimitiveGeometry PrimitiveGeometry::Sphere(int segments) {
    PrimitiveGeometry geometry;
    // A cap spans a quarter turn, so a quarter of the segments spaces the rings by the same angle
    // as the corners: 24 gives 6. AddCap divides by this, so it must not be 0.
    const int steps = segments / 4;
    AddCap(geometry, segments, 0.0f, -1.0f, steps, true);
    AddCap(geometry, segments, 0.0f, 1.0f, steps, false);
    // Both caps bring their own equator ring, hence 14 rings for 24 segments. The band between the
    // two equators has no height here.
    JoinRings(geometry, segments, 2 * (steps + 1));
    return geometry;
}

PrimitiveGeometry PrimitiveGeometry::Capsule(int segments) {
    PrimitiveGeometry geometry;
    const int steps = segments / 4;
    AddCap(geometry, segments, -0.5f, -1.0f, steps, true);
    AddCap(geometry, segments, 0.5f, 1.0f, steps, false);
    // The caps' equators lie at -0.5 and 0.5, so the band that joins them becomes the straight
    // side.
    JoinRings(geometry, segments, 2 * (steps + 1));
    return geometry;
}

PrimitiveGeometry PrimitiveGeometry::Cylinder(int segments) {
    PrimitiveGeometry geometry;
    // The two side rings come before the discs because JoinRings counts from vertex 0.
    AddRing(geometry, segments, -1.0f, 0.5f, 1.0f, 0.0f, 0.0f);
    AddRing(geometry, segments, 1.0f, 0.5f, 1.0f, 0.0f, 1.0f);
    JoinRings(geometry, segments, 2);
    AddDisc(geometry, segments, 1.0f, 1.0f);
    AddDisc(geometry, segments, -1.0f, -1.0f);
    return geometry;
}

}  // namespace hb
