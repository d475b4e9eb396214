#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/Bounds.h"

namespace hb {

// A collider's solid in world space (or in a body's frame), with the transform's scale applied:
// a box scales its size per axis; a sphere's radius takes the largest scale; a capsule's radius
// takes the larger scale across its direction and its height the scale along it. Negative sizes
// count as their magnitude.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Quat rotation = kIdentity;
    Vec3 halfExtents{0.5f};  // box, along its own axes
    float radius = 0.5f;     // sphere and capsule
    float halfSegment = 0.0f;  // capsule: from the centre to each end sphere's centre, along `axis`
    int axis = 1;              // capsule: 0, 1 or 2 = its own X, Y or Z

    // Capsule: the centres of its end spheres.
    Vec3 SegmentStart() const;
    Vec3 SegmentEnd() const;
    Bounds bounds() const;

    // The same solid seen from a frame at `position`, `rotation` (no scale) and back.
    ColliderShape InFrame(const Vec3& framePosition, const Quat& frameRotation) const;
    ColliderShape FromFrame(const Vec3& framePosition, const Quat& frameRotation) const;

    // Ray casts against the surface from outside: a ray starting inside the solid does not hit it.
    // `direction` is a unit vector; on a hit, `distance` and `normal` (outwards) are set.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance, Vec3& normal) const;
    bool OverlapsSphere(const Vec3& sphereCenter, float sphereRadius) const;
    // The point of the solid nearest to `point` (the point itself when inside).
    Vec3 ClosestPoint(const Vec3& point) const;
    bool Contains(const Vec3& point) const;
    // Whether the whole ball lies within the solid.
    bool ContainsSphere(const Vec3& sphereCenter, float sphereRadius) const;
    // The radius of the smallest ball about `center` that holds the solid.
    float BoundingRadius() const;

    bool NearlyEquals(const ColliderShape& other, float tolerance) const;
};

}  // namespace hb
